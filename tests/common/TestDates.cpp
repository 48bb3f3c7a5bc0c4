/*
 * Fixes which texts `IsDate` takes as a day, a month and an optional year, and how dates and times
 * are written out. Each row passes its own current year, so the results do not depend on the day
 * the tests are run. Rows often come in pairs that differ in one detail, to show on which side of
 * a rule each text falls.
 */
#include "common/Dates.h"

#include <QTest>

using namespace quarvenda;

class TestDates : public QObject {
    Q_OBJECT
private slots:
    void isDate_data();
    void isDate();
    void clockTextsArePaddedAndLocaleFree();
};

void TestDates::isDate_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("currentYear");
    QTest::addColumn<bool>("valid");

    QTest::newRow("full form") << "20/05/2014" << 2014 << true;
    QTest::newRow("leap day 2016") << "29/02/2016" << 2014 << true;
    QTest::newRow("no leap day 2015") << "29/02/2015" << 2014 << false;
    // A century is a leap year only when 400 divides it, hence 1900 fails and 2000 passes.
    QTest::newRow("1900 is not leap") << "29/02/1900" << 2014 << false;
    QTest::newRow("2000 is leap") << "29/02/2000" << 2014 << true;
    QTest::newRow("30 days in April") << "31/04/2014" << 2014 << false;
    QTest::newRow("31 February") << "31/02/2014" << 2014 << false;
    QTest::newRow("spaces around numbers") << "5 / 3 / 2014" << 2014 << true;
    QTest::newRow("leading spaces") << "  5/3/2014" << 2014 << true;
    QTest::newRow("two-digit year") << "05/03/14" << 2014 << true;
    QTest::newRow("day and month only") << "5/3" << 2014 << true;
    // With no year in the text the current one decides: the same 29/2 passes for 2016 and fails
    // for 2014.
    QTest::newRow("29/2 in a leap current year") << "29/2" << 2016 << true;
    QTest::newRow("29/2 in a common current year") << "29/2" << 2014 << false;
    QTest::newRow("trailing slash") << "05/03/2014/" << 2014 << true;
    QTest::newRow("trailing slash and spaces") << "05/03/2014 / " << 2014 << true;
    QTest::newRow("trailing spaces") << "05/03/2014   " << 2014 << true;
    // One slash after the year is tolerated, with or without spaces around it, but a second one is
    // not.
    QTest::newRow("two slashes at the end") << "05/03/2014//" << 2014 << false;
    QTest::newRow("space then more digits") << "05/03/2014 10" << 2014 << false;
    // The year stops taking digits once its value has reached 1000, so 2014 is read and the 5 left
    // over spoils the text. In 002014 the leading zeros keep the value low, and all six digits are
    // read.
    QTest::newRow("digit run stops at 1000") << "05/03/20145" << 2014 << false;
    QTest::newRow("leading zeros do not count") << "05/03/002014" << 2014 << true;
    QTest::newRow("dashes") << "05-03-2014" << 2014 << false;
    QTest::newRow("empty") << "" << 2014 << false;
    QTest::newRow("letters") << "ab/cd/efgh" << 2014 << false;
    QTest::newRow("one number") << "05" << 2014 << false;
    QTest::newRow("month 13") << "01/13/2014" << 2014 << false;
    QTest::newRow("day 0") << "00/01/2014" << 2014 << false;
    // Four zeros are the year 0 itself, which is refused, and so are three; only the two-digit 00
    // further down stands for 2000.
    QTest::newRow("year 0") << "01/01/0000" << 2014 << false;
    QTest::newRow("year 9999") << "31/12/9999" << 2014 << true;
    // 70 falls in 1970 for 2014 (window 1964-2063), 63 in 2063.
    QTest::newRow("29/02/64 is 1964, leap") << "29/02/64" << 2014 << true;
    QTest::newRow("29/02/63 is 2063, common") << "29/02/63" << 2014 << false;
    QTest::newRow("29/02/76 is 2076 in 2026") << "29/02/76" << 2026 << true;
    QTest::newRow("two-digit 00 is 2000") << "29/02/00" << 2014 << true;
    QTest::newRow("three-digit year is literal") << "01/01/000" << 2014 << false;
    QTest::newRow("one-digit year") << "29/02/8" << 2014 << true;
}

void TestDates::isDate() {
    QFETCH(QString, text);
    QFETCH(int, currentYear);
    QFETCH(bool, valid);
    QCOMPARE(IsDate(text, currentYear), valid);
}

void TestDates::clockTextsArePaddedAndLocaleFree() {
    QCOMPARE(dateText(QDate(2014, 3, 5)), QStringLiteral("05/03/2014"));
    // The year is padded to four digits, like the day and the month to two.
    QCOMPARE(dateText(QDate(999, 12, 31)), QStringLiteral("31/12/0999"));
    // Seconds are dropped, not rounded: 07:04:59 stays 07:04.
    QCOMPARE(timeText(QTime(7, 4, 59)), QStringLiteral("07:04"));
    QCOMPARE(timeText(QTime(23, 59)), QStringLiteral("23:59"));
}

QTEST_APPLESS_MAIN(TestDates)
#include "TestDates.moc"
