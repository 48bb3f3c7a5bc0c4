/*
 * Fills a list model and a grid model with small known data and checks the rows, columns and texts
 * they report. A QAbstractItemModelTester is tied to each model while it is still empty, so it
 * follows the later filling and emptying and turns a broken model rule into a test failure. The
 * list test runs once per data row: the same three names come in sorted, unsorted or partly
 * sorted, and the order shown must match the row.
 */
#include "common/Cp1252.h"
#include "widgets/RecordListModel.h"
#include "widgets/TextTableModel.h"

#include <QAbstractItemModelTester>
#include <QTest>

using namespace quarvenda;

// Both models behind the lists and grids, watched by Qt's own model checker
// while they are filled, emptied and filled again.
class TestListModels : public QObject {
    Q_OBJECT
private slots:
    void recordListsKeepTheModelRules_data();
    void recordListsKeepTheModelRules();
    void exportGridsKeepTheModelRules();
};

void TestListModels::recordListsKeepTheModelRules_data() {
    QTest::addColumn<int>("order");
    // How the lines come: as found, sorted by the job, or added to after
    // the job sorted them (one line added, or a sorted list joined on).
    QTest::addColumn<QString>("given");
    QTest::addColumn<QStringList>("shown");
    // Beta between alfa and gamma means that case is ignored: by character code "B" (66) would
    // come before "a" (97).
    const QStringList sorted{"alfa", "Beta", "gamma"};
    QTest::newRow("sorted") << int(ListOrder::Sorted) << "found" << sorted;
    QTest::newRow("sorted by the job") << int(ListOrder::Sorted) << "sorted" << sorted;
    QTest::newRow("a line added after the sort") << int(ListOrder::Sorted) << "added" << sorted;
    QTest::newRow("a sorted list joined on") << int(ListOrder::Sorted) << "joined" << sorted;
    QTest::newRow("as read") << int(ListOrder::AsRead) << "found"
                             << QStringList{"gamma", "alfa", "Beta"};
}

void TestListModels::recordListsKeepTheModelRules() {
    QFETCH(int, order);
    QFETCH(QString, given);
    QFETCH(QStringList, shown);
    RecordListModel model(ListOrder(order), 11, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    LineList lines{"gamma", "alfa", "Beta"};
    if (given == u"sorted") {
        lines.sort();
    } else if (given == u"added") {
        // alfa goes on last though it belongs first, so an earlier sort() is no proof that the
        // list is still in order.
        lines = {"gamma", "Beta"};
        lines.sort();
        lines.append(QStringLiteral("alfa"));
    } else if (given == u"joined") {
        lines = {"gamma"};
        lines.sort();
        // Each part is sorted by itself, yet joined they read gamma, alfa, Beta.
        LineList tail{"Beta", "alfa"};
        tail.sort();
        lines.append(std::move(tail));
    }
    model.setLines(lines);
    QCOMPARE(model.rowCount(), 3);
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model.data(model.index(row), Qt::DisplayRole).toString(), shown[row]);
    model.clear();
    QCOMPARE(model.rowCount(), 0);
    model.setLines({"uno"});
    QCOMPARE(model.rowCount(), 1);
}

void TestListModels::exportGridsKeepTheModelRules() {
    TextTableModel model({{"colCognome", "Cognome", 250}, {"colNome", "Nome", 250}}, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    TextTable table(2);
    for (const char* cell : {"Rossi", "Mario", "Verdi", "Ugo"})
        table.addCell(toCp1252(QString::fromLatin1(cell)));
    model.setTable(std::move(table));
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.columnCount(), 3); // the row number first
    // Column 0 counts rows from 1, so row index 1 shows 2, and the table's second column moves to
    // model column 2.
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2"));
    QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("Ugo"));
    model.setTable(TextTable(2));
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestListModels)
#include "TestListModels.moc"
