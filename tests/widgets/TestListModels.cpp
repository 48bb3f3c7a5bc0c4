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
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("sorted") << int(ListOrder::Sorted) << QStringList{"alfa", "Beta", "gamma"};
    QTest::newRow("as read") << int(ListOrder::AsRead) << QStringList{"gamma", "alfa", "Beta"};
}

void TestListModels::recordListsKeepTheModelRules() {
    QFETCH(int, order);
    QFETCH(QStringList, shown);
    RecordListModel model(ListOrder(order), 11, nullptr);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QCOMPARE(model.rowCount(), 0);
    model.setLines({"gamma", "alfa", "Beta"});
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
    QCOMPARE(model.data(model.index(1, 0), Qt::DisplayRole).toString(), QStringLiteral("2"));
    QCOMPARE(model.data(model.index(1, 2), Qt::DisplayRole).toString(), QStringLiteral("Ugo"));
    model.setTable(TextTable(2));
    QCOMPARE(model.rowCount(), 0);
}

QTEST_MAIN(TestListModels)
#include "TestListModels.moc"
