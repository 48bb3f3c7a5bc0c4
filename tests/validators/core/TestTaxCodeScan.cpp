// The tax code a scanner reads off a health card, and what it says of its holder.
#include "validators/core/TaxCodeScan.h"

#include <QTest>

using namespace quarvenda;

class TestTaxCodeScan : public QObject {
    Q_OBJECT
private slots:
    void whatAScannerSends_data();
    void whatAScannerSends();
    void birthOfTheHolder_data();
    void birthOfTheHolder();
};

// `whole` asks whether the keys are a complete, correct code; `mayBecome` whether their shape
// still fits one. A row with the first true needs the second true as well.
void TestTaxCodeScan::whatAScannerSends_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<bool>("whole");
    QTest::addColumn<bool>("mayBecome");
    QTest::newRow("Mario Rossi") << "RSSMRA80A01H501U" << true << true;
    QTest::newRow("a woman") << "BNCLRA85T52F205E" << true << true;
    QTest::newRow("small letters") << "rssmra80a01h501u" << true << true;
    // M stands for the digit 1. In place 15 it is worth 18 where the 1 was worth 0, so the sum
    // goes from 98 to 116 and the check letter from U to M.
    QTest::newRow("issued twice: one letter for a digit") << "RSSMRA80A01H50MM" << true << true;
    QTest::newRow("issued twice: every digit a letter") << "RSSMRAULALMHRLMD" << true << true;
    // The shape is right and only the check letter fails, so `mayBecome` stays true at full
    // length.
    QTest::newRow("check letter wrong") << "RSSMRA80A01H501V" << false << true;
    QTest::newRow("no month F, right check letter") << "RSSMRA80F01H501G" << false << false;
    // CheckCF accepts this code, but a scanned one must also have letters and digits in their
    // proper places.
    QTest::newRow("digits for letters, right check letter") << "123456789012345A" << false << false;
    QTest::newRow("fifteen characters") << "RSSMRA80A01H501" << false << true;
    QTest::newRow("seventeen characters") << "RSSMRA80A01H501UX" << false << false;
    QTest::newRow("a VAT number") << "12345670017" << false << false;
    QTest::newRow("a name typed fast") << "Rossi" << false << true;
    // The seventh place takes a digit or its substitute, and L stands for 0; the eighth letter, O,
    // stands for no digit. "Rossi" ends before those places.
    QTest::newRow("a longer name") << "Marcello" << false << false;
    QTest::newRow("a visit code") << "QV-2026-17" << false << false;
}

void TestTaxCodeScan::whatAScannerSends() {
    QFETCH(QString, keys);
    QFETCH(bool, whole);
    QFETCH(bool, mayBecome);
    QCOMPARE(isScannedTaxCode(keys), whole);
    QCOMPARE(mayBecomeScannedTaxCode(keys), mayBecome);
}

void TestTaxCodeScan::birthOfTheHolder_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QDate>("born"); // none: no date
    // A fixed day keeps the choice of century independent of the clock.
    const QDate today(2026, 12, 18);
    QTest::newRow("a man of 1980") << "RSSMRA80A01H501U" << today << "M" << QDate(1980, 1, 1);
    QTest::newRow("a woman: day 52 is the 12th")
        << "BNCLRA85T52F205E" << today << "F" << QDate(1985, 12, 12);
    QTest::newRow("issued twice") << "RSSMRAULALMHRLMD" << today << "M" << QDate(1980, 1, 1);
    QTest::newRow("a boy of 2012") << "VRDGPP12R10B293O" << today << "M" << QDate(2012, 10, 10);
    // A two-digit year takes the latest century that does not put the birth after today: 12 is
    // 2012 when read in 2026, but 1912 when read in 2011.
    QTest::newRow("the same code read in 2011 is of 1912")
        << "VRDGPP12R10B293O" << QDate(2011, 6, 1) << "M" << QDate(1912, 10, 10);
    // 19 December 2026 is one day after `today`, so the year falls back to 1926.
    QTest::newRow("born tomorrow a century ago")
        << "BNCGNN26T19L219M" << today << "M" << QDate(1926, 12, 19);
    QTest::newRow("29 February 2000") << "FRRLCU00B69H501S" << today << "F" << QDate(2000, 2, 29);
    // 2100 is no leap year and has no 29 February, so the date goes back to 2000 although the year
    // 00 has come round again.
    QTest::newRow("29 February 2000, read in 2100")
        << "FRRLCU00B69H501S" << QDate(2100, 3, 1) << "F" << QDate(2000, 2, 29);
    // Days run from 1 to 31 for men and from 41 to 71 for women; 32 is in neither range, so there
    // is no answer at all, not even the sex.
    QTest::newRow("day 32") << "RSSMRA80A32H501C" << today << QString() << QDate();
}

void TestTaxCodeScan::birthOfTheHolder() {
    QFETCH(QString, code);
    QFETCH(QDate, today);
    QFETCH(QString, sex);
    QFETCH(QDate, born);
    const auto birth = birthOfTaxCode(code, today);
    // An invalid `born` in a row stands for no answer. Sex and date are compared only when there
    // is one to read.
    QCOMPARE(birth.has_value(), born.isValid());
    if (birth) {
        QCOMPARE(birth->sex, sex);
        QCOMPARE(birth->born, born);
    }
}

QTEST_GUILESS_MAIN(TestTaxCodeScan)
#include "TestTaxCodeScan.moc"
