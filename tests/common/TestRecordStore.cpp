#include "common/RecordStore.h"

#include <QTest>

using namespace quarvenda;

class TestRecordStore : public QObject {
    Q_OBJECT
private slots:
    void browseStep_data();
    void browseStep();
};

void TestRecordStore::browseStep_data() {
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QString>("position");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("clear");
    QTest::addColumn<int>("load"); // 0: nothing

    const int first = int(Browse::First), prev = int(Browse::Previous), next = int(Browse::Next),
              last = int(Browse::Last);
    QTest::newRow("first") << first << "3" << 5 << false << false << 1;
    QTest::newRow("last") << last << "" << 5 << false << false << 5;
    QTest::newRow("next from a new card") << next << "" << 5 << false << false << 1;
    QTest::newRow("next") << next << "3" << 5 << false << false << 4;
    QTest::newRow("next on the last") << next << "5" << 5 << false << false << 0;
    QTest::newRow("previous from a new card") << prev << "" << 5 << false << false << 1;
    QTest::newRow("previous") << prev << "3" << 5 << false << false << 2;
    QTest::newRow("previous on the first") << prev << "1" << 5 << false << false << 0;
    QTest::newRow("first, empty file") << first << "2" << 0 << true << false << 0;
    QTest::newRow("last, empty file") << last << "" << 0 << true << false << 0;
    QTest::newRow("previous, empty file") << prev << "" << 0 << true << false << 0;
    QTest::newRow("next, empty file clears") << next << "2" << 0 << true << true << 0;
    // Another copy of the program left a shorter file than the card remembers.
    QTest::newRow("previous beyond the end: the last") << prev << "9" << 5 << false << false << 5;
    QTest::newRow("next beyond the end: nothing") << next << "9" << 5 << false << false << 0;
    QTest::newRow("first beyond the end") << first << "9" << 5 << false << false << 1;
}

void TestRecordStore::browseStep() {
    QFETCH(int, arrow);
    QFETCH(QString, position);
    QFETCH(int, count);
    QFETCH(bool, empty);
    QFETCH(bool, clear);
    QFETCH(int, load);

    const BrowseStep step = quarvenda::browseStep(Browse(arrow), position, count);
    QCOMPARE(step.emptyArchive, empty);
    QCOMPARE(step.clearPosition, clear);
    QCOMPARE(step.load.value_or(0), load);
}

QTEST_APPLESS_MAIN(TestRecordStore)
#include "TestRecordStore.moc"
