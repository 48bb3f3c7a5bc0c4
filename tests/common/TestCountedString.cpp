/*
 * Checks how text is kept in fixed-width fields, a length byte followed by Windows-1252
 * characters, and how such fields are packed into a record. Writing is driven by a table of rows,
 * while reading back, a damaged length and the record layout have tests of their own. Each test
 * builds its own buffer, so they can run in any order.
 */
#include "common/CountedRecord.h"
#include "common/Cp1252.h"

#include <QTest>

using namespace quarvenda;

class TestCountedString : public QObject {
    Q_OBJECT
private slots:
    void writeStoresTrimmedCp1252CutToCapacity_data();
    void writeStoresTrimmedCp1252CutToCapacity();
    void readUndoesWrite();
    void readClampsAnOverlongLengthByte();
    void cp1252RoundTripsEveryByte();
    void recordLayoutPacksFieldsWithoutGaps();
};

void TestCountedString::writeStoresTrimmedCp1252CutToCapacity_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("stored");

    QTest::newRow("plain") << "Rossi" << 50 << QByteArray("Rossi");
    QTest::newRow("trimmed") << "  Rossi \t" << 50 << QByteArray("Rossi");
    QTest::newRow("Niccolò is 7 bytes")
        << QStringLiteral("Niccolò") << 50 << QByteArray("Niccol\xf2");
    QTest::newRow("euro is one byte") << QStringLiteral("5 €") << 50 << QByteArray("5 \x80");
    // Ł, ź and ł have no place in Windows-1252 and become one ? each, while ó is stored as F3. The
    // literal is split because the d after \xf3 would be read as another hex digit.
    QTest::newRow("polish l becomes ?") << QStringLiteral("Łódź ł") << 50
                                        << QByteArray("?\xf3"
                                                      "d? ?");
    // The emoji takes two UTF-16 units, yet must leave a single ?.
    QTest::newRow("emoji is one ?") << QStringLiteral("a\U0001F600b") << 50 << QByteArray("a?b");
    QTest::newRow("curly quotes") << QStringLiteral("\u2018x\u2019") << 50
                                  << QByteArray("\x91x\x92");
    QTest::newRow("300 characters keep 250") << QString(300, u'n') << 250 << QByteArray(250, 'n');
    // Cutting first would keep only the three spaces, and trimming would then leave nothing.
    QTest::newRow("cut after trimming") << "   abcdef" << 3 << QByteArray("abc");
    QTest::newRow("empty") << "" << 10 << QByteArray();
}

void TestCountedString::writeStoresTrimmedCp1252CutToCapacity() {
    QFETCH(QString, text);
    QFETCH(int, capacity);
    QFETCH(QByteArray, stored);

    // One byte more than the capacity, for the length. The filler is not zero, so even the empty
    // row proves that the length byte was written.
    QByteArray field(capacity + 1, '\x55');
    writeCounted(field.data(), capacity, text);
    // Through a signed char the length 250 would read as -6.
    QCOMPARE(int(static_cast<unsigned char>(field[0])), int(stored.size()));
    QCOMPARE(field.mid(1, stored.size()), stored);
}

void TestCountedString::readUndoesWrite() {
    QByteArray field(51, '\0');
    writeCounted(field.data(), 50, QStringLiteral("  D'Annunzio Gabriele — Niccolò € "));
    QCOMPARE(readCounted(field.constData(), 50), QStringLiteral("D'Annunzio Gabriele — Niccolò €"));
}

void TestCountedString::readClampsAnOverlongLengthByte() {
    // A damaged length of 200 in a 10-character field: read what the field holds, no further.
    QByteArray bytes = QByteArray(1, char(200)) + QByteArray("0123456789") + QByteArray("NEXT");
    // Reading past the field's ten characters would bring in the N of NEXT.
    QCOMPARE(readCounted(bytes.constData(), 10), QStringLiteral("0123456789"));
}

void TestCountedString::cp1252RoundTripsEveryByte() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    // This includes the five byte values to which Windows-1252 gives no character, such as 81 and
    // 8D.
    QCOMPARE(toCp1252(fromCp1252(all)), all);
}

void TestCountedString::recordLayoutPacksFieldsWithoutGaps() {
    const RecordLayout layout{{"A", 10}, {"B", 5}, {"C", 250}};
    QCOMPARE(layout.offset(0), 0);
    QCOMPARE(layout.offset(1), 11);
    // Each field takes its capacity plus a length byte: B starts at 1 + 10 = 11, C at 11 + 6 = 17,
    // and the record ends at 17 + 251 = 268.
    QCOMPARE(layout.offset(2), 17);
    QCOMPARE(layout.size(), 268);

    CountedRecord record(layout);
    record.setText(1, QStringLiteral("09:05:30"));
    QCOMPARE(record.text(1), QStringLiteral("09:05"));
    QCOMPARE(record.bytes().mid(11, 6), QByteArray("\x05"
                                                   "09:05"));
}

QTEST_APPLESS_MAIN(TestCountedString)
#include "TestCountedString.moc"
