/*
 * Checks the memory under the big tables: MappedArray, the pages it is built on, and TextTable.
 * The arrays and tables are filled far past their first room and then copied or moved, and every
 * value looked at must still be there. The pages are tested on their own by leaving a mark in a
 * block, giving it back and looking for the mark in the next block asked for.
 */
#include "common/MappedArray.h"
#include "common/TextTable.h"

#include <QTest>

using namespace quarvenda;

class TestMappedArray : public QObject {
    Q_OBJECT
private slots:
    // Runs before each test and each data row, so that no block kept from an earlier one can be
    // handed out and upset the result.
    void init() { dropKeptPages(); }
    void valuesStayThroughGrowingCopyingAndMoving();
    void bigPagesGivenBackServeTheNextBufferOfTheirSize_data();
    void bigPagesGivenBackServeTheNextBufferOfTheirSize();
    void aTableFilledPastItsRoomKeepsEveryCell();
};

void TestMappedArray::valuesStayThroughGrowingCopyingAndMoving() {
    MappedArray<quint16> values;
    QVERIFY(values.empty());
    for (int i = 0; i < 100000; ++i) // past a page, and past the first room made
        values.push_back(quint16(i));
    QCOMPARE(values.size(), size_t(100000));
    QCOMPARE(values[0], quint16(0));
    // The values wrap at 65536, so place 70000 holds 4464 and the last one 34463.
    QCOMPARE(values[70000], quint16(70000 % 65536));
    QCOMPARE(values.back(), quint16(99999 % 65536));
    MappedArray<quint16> copy(values);
    // Added after the copy was made: the copy must keep its own 100000 values.
    values.push_back(7);
    QCOMPARE(copy.size(), size_t(100000));
    QCOMPARE(copy[4242], quint16(4242));
    MappedArray<quint16> moved(std::move(copy));
    QVERIFY(copy.empty());
    QCOMPARE(moved[99], quint16(99));
    // Assigns to the array that was just moved from, which must be usable again.
    copy = moved;
    QCOMPARE(copy.size(), moved.size());
    QCOMPARE(std::memcmp(copy.data(), moved.data(), copy.size() * sizeof(quint16)), 0);
}

void TestMappedArray::bigPagesGivenBackServeTheNextBufferOfTheirSize_data() {
    QTest::addColumn<qint64>("given");
    QTest::addColumn<qint64>("asked");
    QTest::addColumn<bool>("same");
    QTest::newRow("the same size") << qint64(8) << qint64(8) << true;
    // A kept block serves a smaller request as long as at least half of it is used: 5 of 8 MiB
    // will do, 3 of 8 below will not.
    QTest::newRow("a little smaller") << qint64(8) << qint64(5) << true;
    QTest::newRow("under half") << qint64(8) << qint64(3) << false;
    QTest::newRow("larger") << qint64(8) << qint64(9) << false;
    QTest::newRow("small pages are not kept") << qint64(-1) << qint64(-1) << false;
}

// Sizes in MiB; -1 is half a MiB. Pages fresh from the system read as zeros.
void TestMappedArray::bigPagesGivenBackServeTheNextBufferOfTheirSize() {
    QFETCH(qint64, given);
    QFETCH(qint64, asked);
    QFETCH(bool, same);
    const auto bytes = [](qint64 mib) {
        return mib < 0 ? std::size_t(1) << 19 : std::size_t(mib) << 20;
    };
    auto* first = static_cast<char*>(mapPages(bytes(given), PagesAtOnce::AsWritten));
    QCOMPARE(first[0], '\0');
    first[0] = 'Q'; // written, as a table's are
    unmapPages(first, bytes(given));
    auto* next = static_cast<char*>(mapPages(bytes(asked), PagesAtOnce::AsWritten));
    // The mark is still there if the same block came back, since kept pages are not cleared.
    // Whoever takes pages must not count on zeros.
    QCOMPARE(next[0], same ? 'Q' : '\0'); // kept as it was left, or new
    unmapPages(next, bytes(asked));
}

void TestMappedArray::aTableFilledPastItsRoomKeepsEveryCell() {
    TextTable table(3);
    table.reserve(2, 4); // far too little: the pages grow under the cells
    // Column 1 gets an empty cell in each row. The number's bytes live only until addCell returns,
    // so the table has to hold its own copy of them. The last cell is 19999 * 10 + 2 = 199992.
    for (int r = 0; r < 20000; ++r)
        for (int c = 0; c < 3; ++c)
            table.addCell(c == 1 ? QByteArrayView() : QByteArray::number(r * 10 + c));
    QCOMPARE(table.rows(), qsizetype(20000));
    QCOMPARE(table.cellBytes(0, 0), QByteArrayView("0"));
    QCOMPARE(table.cellBytes(0, 1), QByteArrayView());
    QCOMPARE(table.cellBytes(19999, 2), QByteArrayView("199992"));
    const TextTable copy = table;
    QCOMPARE(copy.cellBytes(12345, 0), QByteArrayView("123450"));
}

QTEST_APPLESS_MAIN(TestMappedArray)
#include "TestMappedArray.moc"
