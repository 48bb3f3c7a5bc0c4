/*
 * Pins the answers of the tax code, VAT number, card and IBAN checks without opening a window, and
 * the verdicts built on three of them. QtTest runs a slot once for each row of the slot with the
 * same name plus "_data", and the test fetches its values by column name. Many rows are near
 * misses of a good code, differing in one digit, letter or separator, so that a failure points at
 * one rule.
 */
#include "validators/core/Checks.h"
#include "validators/core/Verdicts.h"

#include <QTest>

using namespace quarvenda;

class TestChecks : public QObject {
    Q_OBJECT
private slots:
    void taxCode_data();
    void taxCode();
    void vatNumber_data();
    void vatNumber();
    void officeTable();
    void cardFamilyCode_data();
    void cardFamilyCode();
    void family3x();
    void iban_data();
    void iban();
    void ibanRemainderWorksNineDigitsAtATime();
    void aCharacterBeyondUffffCountsOnce_data();
    void aCharacterBeyondUffffCountsOnce();
};

void TestChecks::taxCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("valid");
    // Characters in odd places are worth values from a special table (R 8, S 12, R 8, 8 is 19, A
    // 1, 1 is 0, 5 is 13, 1 is 0: 61), those in even places their plain order (18 + 12 + 0 + 0 + 0
    // + 7 + 0 = 37). 98 modulo 26 is 20, the letter U.
    QTest::newRow("Mario Rossi") << "RSSMRA80A01H501U" << true;
    QTest::newRow("Giuseppe Verdi") << "VRDGPP13R10B293P" << true;
    QTest::newRow("Matteo Moretti") << "MRTMTT91D08F205J" << true;
    QTest::newRow("check letter off by one") << "RSSMRA80A01H501V" << false;
    QTest::newRow("small letters are not capitals") << "rssmra80a01h501u" << false;
    // The last place needs a letter. The same first fifteen digits pass in the next row with A:
    // their sum is 104, which leaves 0 modulo 26.
    QTest::newRow("sixteen digits") << "1234567890123456" << false;
    // Digits in place of the surname's letters: only the check letter counts.
    QTest::newRow("digits for letters, matching check") << "123456789012345A" << true;
    // The ":" stands in place 15, where the digit 1 is worth 0 anyway, so the sum stays 98 and U
    // still matches.
    QTest::newRow("signs between 9 and A count 0") << "RSSMRA80A01H50:U" << true;
    QTest::newRow("accented letter") << QStringLiteral("RSSMRÀ80A01H501U") << false;
    // The blank brings this to sixteen characters, so it is refused for the blank and not for its
    // length.
    QTest::newRow("blank inside") << "RSS MRA80A01H501" << false;
    QTest::newRow("fifteen characters") << "RSSMRA80A01H501" << false;
}

void TestChecks::taxCode() {
    QFETCH(QString, code);
    QFETCH(bool, valid);
    QCOMPARE(CheckCF(code), valid);
}

void TestChecks::vatNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("valid");
    // Digits in odd places add up to 16; those in even places, doubled and less 9 when above 9, to
    // 17. 33 needs 7 to reach a multiple of ten, the last digit. Digits 8 to 10 name the office,
    // 001.
    QTest::newRow("office 001") << "12345670017" << true;
    QTest::newRow("last digit changed") << "12345670018" << false;
    QTest::newRow("office 101") << "01234561015" << true;
    QTest::newRow("office 121") << "01234561213" << true;
    QTest::newRow("ten digits") << "1234567001" << false;
    QTest::newRow("letter inside") << "1234567A017" << false;
    QTest::newRow("blank inside") << "1234567 017" << false;
}

void TestChecks::vatNumber() {
    QFETCH(QString, number);
    QFETCH(bool, valid);
    QCOMPARE(CheckPIVA(number), valid);
}

// Two numbers can share a name, as 101 and 120 do. The number is matched as three-digit text: "1"
// is not "001", and an unlisted number gives an empty name.
void TestChecks::officeTable() {
    QCOMPARE(officeName("001"), QStringLiteral("Torino"));
    QCOMPARE(officeName("040"), QStringLiteral("Forlì"));
    QCOMPARE(officeName("096"), QStringLiteral("Monza (Milano 2)"));
    QCOMPARE(officeName("101"), QStringLiteral("Bologna 2"));
    QCOMPARE(officeName("120"), QStringLiteral("Bologna 2"));
    QCOMPARE(officeName("102"), QStringLiteral("Napoli 2"));
    QCOMPARE(officeName("121"), QStringLiteral("Napoli 2"));
    QCOMPARE(officeName("103"), QString());
    QCOMPARE(officeName("000"), QString());
    QCOMPARE(officeName("1"), QString());
}

void TestChecks::cardFamilyCode_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("code");
    // In these rows a number that passes gives its first digit less 2: 4 gives 2, 5 gives 3, 3
    // gives 1 and 0 gives -2.
    QTest::newRow("Visa") << "4111111111111111" << 2;
    // The Luhn sum of the number above is 30. The changed digit is one that is doubled, so 1 to 2
    // makes it 32, no longer a multiple of ten.
    QTest::newRow("Visa, one digit changed") << "4111111111111121" << 0;
    QTest::newRow("MasterCard") << "5500000000000004" << 3;
    QTest::newRow("Discover") << "6011111111111117" << 4;
    QTest::newRow("American Express") << "378282246310005" << 1;
    QTest::newRow("prefix 39") << "3930111333300006" << 1;
    // 2 less 2 is 0, the same answer as for a failed check, so the caller cannot tell the two
    // apart.
    QTest::newRow("Luhn-valid, starting with 2") << "2223000048400011" << 0;
    QTest::newRow("Luhn-valid, starting with 0") << "0000000000000000" << -2;
    QTest::newRow("blank-separated groups") << "4111 1111 1111 1111" << 2;
    QTest::newRow("dashes skipped") << "5500-0000-0000-0004" << 3;
    // 25 digits: only the first 20 characters count, and they pass.
    QTest::newRow("25 digits, first 20 valid") << "41111111111111111115"
                                                  "99999"
                                               << 2;
    // The fourth blank is the 20th character, so the final 1 is not read and the sixteen digits
    // before it pass.
    QTest::newRow("separators push digits past 20") << "4111 1111 1111 1111 1" << 2;
    // A pasted mathematical digit (U+1D7D9) is one of the first 20 characters,
    // not two: the 19 digits after it are all read.
    QTest::newRow("a character beyond U+FFFF first")
        << QStringLiteral("\U0001D7D94111111111111111110") << 2;
    QTest::newRow("no digits") << "abc" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestChecks::cardFamilyCode() {
    QFETCH(QString, number);
    QFETCH(int, code);
    QCOMPARE(CheckCarta(number), code);
}

void TestChecks::family3x() {
    // The qualified name is needed: inside this class a plain family3x means the slot itself.
    QCOMPARE(quarvenda::family3x("36227206271667"), QStringLiteral("Diner's Club / Carte Blanche"));
    QCOMPARE(quarvenda::family3x("378282246310005"), QStringLiteral("American Express"));
    QCOMPARE(quarvenda::family3x("3530111333300000"), QStringLiteral("JCB"));
    // CheckCarta answers 1 for this same number, yet no family name exists for 39.
    QCOMPARE(quarvenda::family3x("3930111333300006"), QString());
    QCOMPARE(quarvenda::family3x("3 78"), QString()); // the separator counts as typed
}

void TestChecks::iban_data() {
    QTest::addColumn<QString>("iban");
    QTest::addColumn<bool>("valid");
    QTest::newRow("Italian") << "IT60X0542811101000000123456" << true;
    QTest::newRow("small letters") << "it60x0542811101000000123456" << true;
    // Blanks and a leading "IBAN" are ignored, but a hyphen is not, as a later row shows.
    QTest::newRow("blanks") << "IT60 X054 2811 1010 0000 0123 456" << true;
    QTest::newRow("IBAN prefix removed") << "IBANIT60X0542811101000000123456" << true;
    QTest::newRow("two digits swapped") << "IT60X0542811101000000123465" << false;
    QTest::newRow("hyphen inside") << "IT60X0542811101000000-123456" << false;
    QTest::newRow("empty") << "" << false;
}

void TestChecks::iban() {
    QFETCH(QString, iban);
    QFETCH(bool, valid);
    QCOMPARE(CheckIBAN(iban), valid);
}

void TestChecks::ibanRemainderWorksNineDigitsAtATime() {
    // Capitals become two digits, A as 10 up to Z as 35: I 18, T 29, X 33, so the text reads 18 29
    // 60 33 05.
    QCOMPARE(ChangeAlpha("IT60X05"), QStringLiteral("182960330"
                                                    "5"));
    // Small letters and signs pass through unchanged, so capitals have to be made beforehand.
    QCOMPARE(ChangeAlpha("a-Z"), QStringLiteral("a-35"));
    // A long entry: the remainder must equal the one taken digit by digit.
    QString digits;
    // 300 digits fit no integer type, so the remainder must be carried from one group of digits to
    // the next.
    for (int i = 0; i < 300; ++i)
        digits += QChar(u'0' + (i * 7 + 3) % 10);
    // The check moves the first four characters to the end before dividing, so the expected value
    // has to do the same.
    const QString rearranged = digits.mid(4) + digits.left(4);
    // The running remainder stays below 97, so no step here exceeds 96 * 10 + 9 = 969.
    int expected = 0;
    for (QChar c : rearranged)
        expected = (expected * 10 + (c.unicode() - u'0')) % 97;
    QCOMPARE(CalculateDigits(digits), expected);
    // A valid IBAN leaves 1. Swapping the final 56 to 65 adds 9, with the six digits 182960 behind
    // it: 9 * 10^6 leaves 49 modulo 97, and 1 + 49 = 50.
    QCOMPARE(CalculateDigits("IT60X0542811101000000123456"), 1);
    QCOMPARE(CalculateDigits("IT60X0542811101000000123465"), 50);
}

void TestChecks::aCharacterBeyondUffffCountsOnce_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");
    // Sixteen characters, the last a pasted mathematical "1": a wrong
    // character, not a wrong length.
    QTest::newRow("tax code") << QStringLiteral("RSSMRA80A01H501\U0001D7D9")
                              << "Attenzione: il codice fiscale digitato è ERRATO.";
    // Ten digits and the odd character make eleven. In UTF-16 that character takes two units, so
    // counting units would give twelve and the message about length.
    QTest::newRow("VAT number")
        << QStringLiteral("1234567001\U0001D7D9")
        << "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
           "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato.";
    QTest::newRow("IBAN") << QStringLiteral("IT60X054281110100000012345\U0001D7D9")
                          << "Attenzione: l'IBAN digitato è ERRATO!";
}

void TestChecks::aCharacterBeyondUffffCountsOnce() {
    QFETCH(QString, code);
    QFETCH(QString, message);
    // The view compares the tag's text, not its address. A tag other than the first two goes to
    // ibanVerdict, so a row for another check needs its own branch.
    const Verdict verdict =
        QTest::currentDataTag() == QByteArrayView("tax code")     ? codFiscVerdict(code)
        : QTest::currentDataTag() == QByteArrayView("VAT number") ? partitaIvaVerdict(code)
                                                                  : ibanVerdict(code);
    QCOMPARE(verdict.message, std::optional(Message::typed(MessageKind::Warning, message)));
    // A wrong code closes the window, while a wrong length would leave it open; this tells the two
    // verdicts apart beside the message.
    QVERIFY(verdict.close);
}

QTEST_APPLESS_MAIN(TestChecks)
#include "TestChecks.moc"
