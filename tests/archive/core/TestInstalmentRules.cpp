/*
 * Pins down the rules behind a visitor's instalment plan: the record layout, the form of an
 * amount, the checks before saving and the day an instalment becomes due. The functions take texts
 * and dates and return an optional, empty when a check passes or a value cannot be used. The
 * tables write that empty result as a marker, "-" or -1, so that one comparison serves every row.
 * No test needs a file or the current date, since the year or day is passed in.
 */
#include "archive/core/InstalmentRules.h"
#include "archive/core/VisitorRules.h"

#include <QTest>

using namespace quarvenda;
using A = TSchedaAnagrafica;

class TestInstalmentRules : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheArchiveFile();
    void amountNormalisation_data();
    void amountNormalisation();
    void planCheck_data();
    void planCheck();
    void surnameAndNameComeBeforeThePlan();
    void dueRule_data();
    void dueRule();
};

void TestInstalmentRules::layoutMatchesTheArchiveFile() {
    // Where each field starts, in field order; a field's width is the distance to the next start,
    // so the first takes 51. Moving any of them would make archives already written read wrongly.
    const int offsets[] = {0,    51,   102,  119,  121,  132,  183,  186,  198,  249,  255,
                           306,  309,  360,  611,  662,  713,  764,  815,  866,  917,  1168,
                           1219, 1247, 1298, 1349, 1400, 1411, 1662, 1783, 2034, 2085, 2136,
                           2187, 2198, 2209, 2240, 2291, 2342, 2393, 2404, 2415, 2419, 2435,
                           2486, 2537, 2788, 3039, 3290, 3541, 3792};
    // The counts must agree before the loop, which would otherwise read past the end of offsets.
    QCOMPARE(int(std::size(offsets)), int(A::FieldCount));
    for (int f = 0; f < A::FieldCount; ++f)
        QCOMPARE(A::layout().offset(f), offsets[f]);
    // The total fixes the width of the last field, which has no next start: 4043 - 3792 = 251.
    QCOMPARE(A::layout().size(), 4043);
}

// An amount is shown with a decimal comma and two to four decimals; text that is not a number
// becomes "0,00" rather than an error.
void TestInstalmentRules::amountNormalisation_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // "-" : too long, the field keeps its text
    QTest::newRow("empty") << ""
                           << "0,00";
    QTest::newRow("blanks") << "   "
                            << "0,00";
    QTest::newRow("whole") << "12"
                           << "12,00";
    QTest::newRow("one decimal") << "12,5"
                                 << "12,50";
    QTest::newRow("only decimals") << ",5"
                                   << "0,50";
    QTest::newRow("three decimals") << "12,345"
                                    << "12,345";
    // The fifth decimal, 7, rounds the fourth up from 6 to 7.
    QTest::newRow("rounded to four") << "12,34567"
                                     << "12,3457";
    QTest::newRow("rounded away") << "0,00001"
                                  << "0,00";
    QTest::newRow("leading zeros") << "007"
                                   << "7,00";
    QTest::newRow("two commas") << "1,2,3"
                                << "0,00";
    QTest::newRow("a comma alone") << ","
                                   << "0,00";
    // Zeros at the end are dropped only down to two decimals.
    QTest::newRow("trailing zeros dropped") << "3,1000"
                                            << "3,10";
    QTest::newRow("pi") << "3,14159"
                        << "3,1416";
    // The rounding carries through the comma: 2,99999 becomes 3,0000 and is then shortened.
    QTest::newRow("rounds up to a whole") << "2,99999"
                                          << "3,00";
    QTest::newRow("full stop is not a separator") << "3.5"
                                                  << "0,00";
    QTest::newRow("twelve digits fit") << "123456789012,34"
                                       << "123456789012,34";
    // With ",00" added this would take 16 characters, one more than the row above, and no amount
    // is returned.
    QTest::newRow("thirteen digits do not") << "1234567890123"
                                            << "-";
}

void TestInstalmentRules::amountNormalisation() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    const auto result = normaliseAmount(typed);
    // The marker stands for an empty result, which differs from the "0,00" given for unreadable
    // text.
    QCOMPARE(result.value_or("-"), shown);
}

void TestInstalmentRules::planCheck_data() {
    QTest::addColumn<QString>("decorrenza");
    QTest::addColumn<QString>("scadenza");
    QTest::addColumn<QString>("preavviso");
    QTest::addColumn<bool>("plain");
    QTest::addColumn<QString>("text"); // empty: the plan passes
    QTest::addColumn<int>("focus");    // -1: the focus stays

    const QString dateHint = QStringLiteral(
        "\n\r\n\rPer poter salvare la scheda è necessario indicare una data valida nel formato "
        "gg/mm/aaaa.");
    QTest::newRow("start values") << "20/05/2014"
                                  << "20/05/2014"
                                  << "0" << false << "" << -1;
    // The due date has no year and takes the 2014 passed by planCheck(), so 1 March follows 1
    // February and the plan passes.
    QTest::newRow("short dates as typed") << "1/2/2014"
                                          << "1/3"
                                          << "10" << false << "" << -1;
    // All three fields are missing but only the start date is reported: the checks stop at the
    // first failure. A single blank counts as missing.
    QTest::newRow("no start date")
        << " "
        << ""
        << "" << false
        << "Attenzione: per salvare la scheda è necessario indicare la data di decorrenza "
           "dell'acquisto rateale effettuato."
        << int(A::Decorrenza);
    QTest::newRow("no due date")
        << "10/05/2014"
        << ""
        << "" << false
        << "Attenzione: per salvare la scheda è necessario indicare la data di scadenza della "
           "prossima rata."
        << int(A::Scadenza);
    // Neither date exists; again the start date is reported first.
    QTest::newRow("start date that does not exist")
        << "30/02/2014"
        << "31/02/2014"
        << "" << true << "Attenzione: la data di decorrenza 30/02/2014 non esiste." + dateHint
        << int(A::Decorrenza);
    // The blank before the date is gone from the message.
    QTest::newRow("31/02/2014 due")
        << "10/05/2014"
        << " 31/02/2014"
        << "" << true << "Attenzione: la data di scadenza 31/02/2014 non esiste." + dateHint
        << int(A::Scadenza);
    // Either date could be the wrong one, and the focus is left where it is.
    QTest::newRow("due before start")
        << "10/05/2014"
        << "09/05/2014"
        << "5" << true
        << "Attenzione: la data di scadenza della prossima rata (09/05/2014) non può essere "
           "anteriore a quella di decorrenza (10/05/2014).\n\r\n\rPer poter salvare la scheda è "
           "necessario indicare un intervallo di tempo valido."
        << -1;
    // The year 14 is read as 2014, so the dates are equal, which is allowed. The check goes on to
    // the notice, where blanks count as missing.
    QTest::newRow("equal dates, no notice")
        << "10/05/2014"
        << "10/5/14"
        << "  " << false
        << "Attenzione: per salvare la scheda è necessario indicare i giorni di preavviso."
        << int(A::Preavviso);
}

void TestInstalmentRules::planCheck() {
    QFETCH(QString, decorrenza);
    QFETCH(QString, scadenza);
    QFETCH(QString, preavviso);
    QFETCH(bool, plain);
    QFETCH(QString, text);
    QFETCH(int, focus);

    const auto failure = checkPlan(decorrenza, scadenza, preavviso, 2014);
    // A passing plan must end here, as the lines below read the failure.
    if (text.isEmpty()) {
        QVERIFY(!failure);
        return;
    }
    QVERIFY(failure);
    QCOMPARE(failure->message.text, text);
    QCOMPARE(failure->message.style, plain ? BoxStyle::Plain : BoxStyle::Typed);
    // The kind is compared only for the typed style; the rows give none for plain boxes.
    if (!plain)
        QCOMPARE(failure->message.kind, MessageKind::Warning);
    QCOMPARE(failure->focus ? int(*failure->focus) : -1, focus);
}

void TestInstalmentRules::surnameAndNameComeBeforeThePlan() {
    // With everything empty, each field filled in moves the focus to the next one required:
    // surname, name, then the start date of the plan.
    VisitorTexts texts; // no dates either
    auto failure = checkVisitorForSave(texts, 2014);
    QVERIFY(failure);
    QCOMPARE(
        failure->message.text,
        QStringLiteral("Attenzione: per salvare la scheda è necessario indicare il cognome del "
                       "Visitatore."));
    QCOMPARE(failure->focus, std::optional(A::Cognome));
    texts[A::Cognome] = "Rossi";
    failure = checkVisitorForSave(texts, 2014);
    QCOMPARE(failure->focus, std::optional(A::Nome));
    texts[A::Nome] = "Mario";
    failure = checkVisitorForSave(texts, 2014);
    QCOMPARE(failure->focus, std::optional(A::Decorrenza));
}

void TestInstalmentRules::dueRule_data() {
    QTest::addColumn<QString>("scadenza");
    QTest::addColumn<QString>("preavviso");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<int>("due"); // 1 due, 0 not due, -1 unreadable

    QTest::newRow("ten days of notice, first day") << "20/05/2014"
                                                   << "10" << QDate(2014, 5, 10) << 1;
    QTest::newRow("ten days of notice, day before") << "20/05/2014"
                                                    << "10" << QDate(2014, 5, 9) << 0;
    QTest::newRow("a year later") << "20/05/2014"
                                  << "10" << QDate(2015, 5, 20) << 1;
    QTest::newRow("no notice, on the day") << "20/05/2014"
                                           << "0" << QDate(2014, 5, 20) << 1;
    QTest::newRow("no notice, the day before") << "20/05/2014"
                                               << "0" << QDate(2014, 5, 19) << 0;
    // 999 days before 1 June 2014 is 6 September 2011, so the instalment is already due on 1
    // January 2012.
    QTest::newRow("short date form") << "1/6/2014"
                                     << "999" << QDate(2012, 1, 1) << 1;
    // Unreadable is kept apart from not due, so a caller can treat a damaged card differently from
    // one whose day has not come.
    QTest::newRow("not a date") << "31/02/2014"
                                << "0" << QDate(2014, 5, 20) << -1;
    QTest::newRow("notice not a number") << "20/05/2014"
                                         << "1x" << QDate(2014, 5, 20) << -1;
}

void TestInstalmentRules::dueRule() {
    QFETCH(QString, scadenza);
    QFETCH(QString, preavviso);
    QFETCH(QDate, today);
    QFETCH(int, due);
    const auto result = isDue(scadenza, preavviso, today);
    // The first test asks whether there is an answer, and only then is the answer itself read.
    QCOMPARE(result ? int(*result) : -1, due);
}

// These are plain functions, so no application object is created.
QTEST_APPLESS_MAIN(TestInstalmentRules)
#include "TestInstalmentRules.moc"
