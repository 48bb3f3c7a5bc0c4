/*
 * Checks calls to functions of a shared library that is opened while the program runs. zlib serves
 * as the library that is there: its functions are called from many threads at once and their
 * results compared with known values. A library or a function that is absent must show itself at
 * the call, as a logged warning and an IoError that both begin with the missing name.
 */
#include "common/IoError.h"
#include "common/LibraryOnDemand.h"

#include <QRegularExpression>
#include <QTest>

#include <thread>
#include <vector>
#include <zlib.h>

using namespace quarvenda;

class TestLibraryOnDemand : public QObject {
    Q_OBJECT
private slots:
    void aFunctionIsCalledThroughTheLibraryOpenedOnFirstUse();
    void whatIsMissingIsNamedAndLogged_data();
    void whatIsMissingIsNamedAndLogged();
};

// Beside zlib's own declarations, which stand in the global namespace.
namespace opened {
LibraryOnDemand zlib("libz.so.1");
QUARVENDA_ON_DEMAND(zlib, compressBound);
QUARVENDA_ON_DEMAND(zlib, adler32);
} // namespace opened

void TestLibraryOnDemand::aFunctionIsCalledThroughTheLibraryOpenedOnFirstUse() {
    // From several threads at once, the first call of each included.
    std::vector<uLong> bounds(8), sums(8);
    std::vector<std::thread> threads;
    // Each thread takes its own copy of i, since the loop goes on changing it, and writes only to
    // its own places in the two vectors, so no lock is needed.
    for (size_t i = 0; i < bounds.size(); ++i)
        threads.emplace_back([&, i] {
            bounds[i] = opened::compressBound(1000);
            sums[i] = opened::adler32(1, reinterpret_cast<const Bytef*>("Wikipedia"), 9);
        });
    for (std::thread& thread : threads)
        thread.join();
    for (size_t i = 0; i < bounds.size(); ++i) {
        // At this length zlib's bound is the 1000 bytes plus a fixed 13; its parts that grow with
        // the size are still 0.
        QCOMPARE(bounds[i], uLong(1013));
        // The low half is 1 plus the sum of the nine bytes: 1 + 919 = 920, or 0x0398.
        QCOMPARE(sums[i], uLong(0x11E60398));
    }
}

void TestLibraryOnDemand::whatIsMissingIsNamedAndLogged_data() {
    QTest::addColumn<QString>("soname");
    QTest::addColumn<QString>("function");
    QTest::addColumn<QString>("named");
    QTest::newRow("no such library") << "libquarvenda-absent.so.9"
                                     << "compressBound"
                                     << "libquarvenda-absent.so.9: ";
    // Here the library does open, so the message must name the function and not the library.
    QTest::newRow("no such function") << "libz.so.1"
                                      << "quarvenda_absent"
                                      << "quarvenda_absent: ";
}

void TestLibraryOnDemand::whatIsMissingIsNamedAndLogged() {
    QFETCH(QString, soname);
    QFETCH(QString, function);
    QFETCH(QString, named);
    // The library and the function are handed bare pointers into these two arrays, which therefore
    // have to outlive both.
    const QByteArray file = soname.toUtf8();
    const QByteArray name = function.toUtf8();
    LibraryOnDemand library(file.constData());
    const OnDemand<uLong (*)(uLong)> missing(library, name.constData());
    // Must be set before the call that logs. It also fails the test if no such warning comes. The
    // name is escaped because its dots would otherwise match any character.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^library not loaded: ") +
                                                          QRegularExpression::escape(named)));
    try {
        // Only the call stands inside the try: making the two objects above must not throw, even
        // for a library that does not exist.
        missing(1000);
        QFAIL("nothing was thrown");
    } catch (const IoError& failure) {
        QCOMPARE(failure.kind(), IoError::Unexpected);
        QVERIFY2(QString::fromUtf8(failure.what()).startsWith(named), failure.what());
    }
    // The library that is there still answers for what it has.
    QCOMPARE(opened::compressBound(1000), uLong(1013));
}

QTEST_GUILESS_MAIN(TestLibraryOnDemand)
#include "TestLibraryOnDemand.moc"
