/*
 * Checks the text and rounding helpers against small tables of inputs and expected results. Three
 * of the four tests are table-driven: a data slot fills the rows, and QTest runs the matching slot
 * once for each row, which fetches the columns by name. The folding test compares two fixed
 * strings directly. No state passes between tests, and no application object is created.
 */
#include "common/Text.h"

#include <QTest>

using namespace quarvenda;

class TestText : public QObject {
    Q_OBJECT
private slots:
    // QTest finds the table by name, the test's own name plus _data, so the two must be renamed
    // together.
    void trimRemovesControlsAndBlanksOnly_data();
    void trimRemovesControlsAndBlanksOnly();
    void foldingTouchesOnlyAToZ();
    void isStrANumber_data();
    void isStrANumber();
    void rounderAddsHalfAndDropsFraction_data();
    void rounderAddsHalfAndDropsFraction();
};

void TestText::trimRemovesControlsAndBlanksOnly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::newRow("blanks") << "  Rossi  "
                            << "Rossi";
    QTest::newRow("tabs and line breaks") << "\t\r\nRossi\n\r"
                                          << "Rossi";
    QTest::newRow("inner blanks kept") << " De Luca "
                                       << "De Luca";
    // QString::trimmed() would strip U+00A0, which counts as a space in Unicode; trimText must
    // keep it.
    QTest::newRow("no-break space kept")
        << QStringLiteral("\u00a0Rossi") << QStringLiteral("\u00a0Rossi");
    QTest::newRow("only blanks") << " \t "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestText::trimRemovesControlsAndBlanksOnly() {
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QCOMPARE(trimText(text), trimmed);
}

void TestText::foldingTouchesOnlyAToZ() {
    QCOMPARE(lowerAZ(QStringLiteral("ROSSI Èva àZ")), QStringLiteral("rossi Èva àz"));
    QCOMPARE(upperAZ(QStringLiteral("rss mrà 12é")), QStringLiteral("RSS MRà 12é"));
}

void TestText::isStrANumber_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("number");
    QTest::newRow("digits") << "01234567890" << true;
    // Empty text passes, so a caller that needs at least one digit must check for that itself.
    QTest::newRow("empty") << "" << true;
    QTest::newRow("blank inside") << "123 4" << false;
    QTest::newRow("sign") << "-1" << false;
    QTest::newRow("letter") << "RSSMRA" << false;
    // U+0661 is a digit to QChar::isDigit(), but here it must not pass.
    QTest::newRow("arabic-indic digit") << QStringLiteral("\u0661") << false;
}

void TestText::isStrANumber() {
    QFETCH(QString, text);
    QFETCH(bool, number);
    QCOMPARE(IsStrANumber(text), number);
}

void TestText::rounderAddsHalfAndDropsFraction_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("rounded");
    QTest::newRow("down") << 12.34564 << 4 << 12.3456;
    QTest::newRow("up") << 12.34567 << 4 << 12.3457;
    QTest::newRow("whole") << 2.5 << 0 << 3.0;
    // std::round(-2.5) gives -3; here -2.5 + 0.5 is already -2, with no fraction left to drop.
    QTest::newRow("negative goes toward zero after the half") << -2.5 << 0 << -2.0;
}

void TestText::rounderAddsHalfAndDropsFraction() {
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(double, rounded);
    QCOMPARE(Rounder(x, n), rounded);
}

QTEST_APPLESS_MAIN(TestText)
#include "TestText.moc"
