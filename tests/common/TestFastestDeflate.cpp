#include "common/FastestDeflate.h"

#include <QTest>

#include <thread>
#include <zlib.h>

using namespace quarvenda;

class TestFastestDeflate : public QObject {
    Q_OBJECT
private slots:
    void onlyTheThreadThatAsksDeflatesFastest();
};

namespace {
// Deflated as a library does it: the level is the caller's to choose.
QByteArray deflated(const QByteArray& text, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(int(deflateBound(&stream, uLong(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int ended = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return ended == Z_STREAM_END ? out : QByteArray();
}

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
        std::thread other([&] { elsewhere = deflated(text, Z_BEST_COMPRESSION); });
        other.join();
    }
    QCOMPARE(elsewhere, best);
    QCOMPARE(deflated(text, Z_BEST_COMPRESSION), best); // and again after
}

QTEST_APPLESS_MAIN(TestFastestDeflate)
#include "TestFastestDeflate.moc"
