/*
 * Checks that a living FastestDeflate makes zlib pack at its fastest level even where the best is
 * asked for, and that it does so for its own thread alone. The text is first packed at both levels
 * with no guard. Those two results are then the measure for what is packed under the guard, on
 * another thread meanwhile, and after the guard is gone.
 */
#include "Deflated.h"
#include "common/FastestDeflate.h"

#include <QTest>

#include <thread>
#include <zlib.h>

using namespace quarvenda;
using namespace quarvenda::test;

class TestFastestDeflate : public QObject {
    Q_OBJECT
private slots:
    void onlyTheThreadThatAsksDeflatesFastest();
};

namespace {
// A sheet's rows: markup repeated, values that vary.
QByteArray rows() {
    QByteArray text;
    for (int r = 1; r <= 3000; ++r)
        text += "<row r=\"" + QByteArray::number(r) + "\"><c r=\"D" + QByteArray::number(r) +
                "\" t=\"inlineStr\"><is><t>Rossi" + QByteArray::number(r % 997) +
                "</t></is></c></row>";
    return text;
}
} // namespace

void TestFastestDeflate::onlyTheThreadThatAsksDeflatesFastest() {
    const QByteArray text = rows();
    const QByteArray best = deflated(text, Z_BEST_COMPRESSION);
    const QByteArray fastest = deflated(text, Z_BEST_SPEED);
    QVERIFY(!best.isEmpty() && !fastest.isEmpty());
    QVERIFY(best.size() < fastest.size()); // the two levels tell apart
    QByteArray elsewhere;
    {
        const FastestDeflate guard;
        QCOMPARE(deflated(text, Z_BEST_COMPRESSION), fastest);
        // Joined inside the block, so the guard is alive for all of the other thread's work.
        std::thread other([&] { elsewhere = deflated(text, Z_BEST_COMPRESSION); });
        other.join();
    }
    QCOMPARE(elsewhere, best);
    QCOMPARE(deflated(text, Z_BEST_COMPRESSION), best); // and again after
}

QTEST_APPLESS_MAIN(TestFastestDeflate)
#include "TestFastestDeflate.moc"
