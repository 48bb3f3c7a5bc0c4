/*
 * Checks the two stored forms of the access password: the reversible scramble, two hexadecimal
 * digits for each character, and the salted PBKDF2 form that begins with 0001. Known answers fix
 * the exact text of both, since values already written to settings files must stay readable.
 * checkPassword takes either form along with what was typed, and reports a match, a mismatch or a
 * value it cannot read. The remaining tests cover the limits: which new passwords are accepted,
 * which bytes are hashed, and which iteration counts are believed. The tests share no state, so
 * their order does not matter.
 */
#include "app/core/AccessPassword.h"
#include "app/core/TCrypt.h"

#include "Scrambled.h"

#include <QTest>

using namespace quarvenda;

class TestAccessPassword : public QObject {
    Q_OBJECT
private slots:
    void scrambleKnownAnswers_data();
    void scrambleKnownAnswers();
    void scrambleRoundTrip_data();
    void scrambleRoundTrip();
    void scrambleReadsOddAndLowerCaseDigits();
    void comparison_data();
    void comparison();
    void pbkdf2KnownVectors();
    void hashedFormIsSaltedAndHidesThePassword();
    void newPasswordsTheStoreCannotCarry();
    void hashIsTakenOfWindows1252Bytes_data();
    void hashIsTakenOfWindows1252Bytes();
    void iterationCountsOutsideTheRangeReadAsDamaged_data();
    void iterationCountsOutsideTheRangeReadAsDamaged();
};

// Every older settings file holds scrambles made with these constants: a
// changed one would lock those desks out, round trips or not.
void TestAccessPassword::scrambleKnownAnswers_data() {
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("stored");
    QTest::newRow("the default") << "CORTILEMAGGESE"
                                 << "58107882818A57B2C9F52575D5CD";
    QTest::newRow("a short one") << "PROVA"
                                 << "4BB66100BF";
}

void TestAccessPassword::scrambleKnownAnswers() {
    QFETCH(QString, plain);
    QFETCH(QString, stored);
    // Both directions are held to the table. If encoding and decoding changed in the same way, a
    // round trip would still succeed, but these two lines would not.
    QCOMPARE(scrambled(plain), stored);
    QCOMPARE(TCrypt::Desencripta(stored), plain);
}

void TestAccessPassword::scrambleRoundTrip_data() {
    QTest::addColumn<QString>("plain");
    // All 223 codes from 33 to 255 in one password, so each is both written and read back.
    QString every;
    for (int c = 33; c <= 255; ++c)
        every += QChar(char16_t(c));
    // The longest password accepted, with a low code first and the highest one, FF, at the last
    // index, 254.
    QString longest(255, u'Z');
    longest[0] = u'A';
    longest[254] = QChar(char16_t(0xFF));
    QTest::newRow("empty") << QString();
    QTest::newRow("one character") << "X";
    QTest::newRow("the default") << "CORTILEMAGGESE";
    QTest::newRow("codes 33 to 255") << every;
    QTest::newRow("255 characters") << longest;
    QTest::newRow("blanks inside") << "LA MIA PW è qui";
}

void TestAccessPassword::scrambleRoundTrip() {
    QFETCH(QString, plain);
    const QString stored = scrambled(plain);
    // Two digits for each character, so 14 characters give 28 digits and an empty password gives
    // an empty text.
    QCOMPARE(stored.size(), plain.size() * 2);
    QCOMPARE(stored, stored.toUpper());
    QVERIFY(!stored.startsWith(QStringLiteral("00"))); // a hashed value's mark
    QCOMPARE(TCrypt::Desencripta(stored), plain);
}

void TestAccessPassword::scrambleReadsOddAndLowerCaseDigits() {
    const QString stored = scrambled("PORTINERIA");
    // A single digit left over at the end is ignored: 21 digits read as the 10 characters of the
    // first 20.
    QCOMPARE(TCrypt::Desencripta(stored + u'7'), QStringLiteral("PORTINERIA"));
    QCOMPARE(TCrypt::Desencripta(stored.toLower()), QStringLiteral("PORTINERIA"));
    // The first four digits are two good pairs, so the fault is met in the third. "+1" has a row
    // of its own because common number parsers take a sign and would read it as 1.
    QVERIFY_THROWS_EXCEPTION(ConversionError, TCrypt::Desencripta(stored.left(4) + "G1"));
    QVERIFY_THROWS_EXCEPTION(ConversionError, TCrypt::Desencripta(stored.left(4) + "+1"));
}

void TestAccessPassword::comparison_data() {
    QTest::addColumn<QString>("stored"); // plain, scrambled in the test; "!" + raw value
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("check");
    const int match = int(PasswordCheck::Match), no = int(PasswordCheck::NoMatch),
              unreadable = int(PasswordCheck::Unreadable);
    QTest::newRow("lower case a-z") << "CORTILEMAGGESE"
                                    << "cortileMaggese" << match;
    QTest::newRow("blanks around") << "CORTILEMAGGESE"
                                   << "  cortilemaggese \t" << match;
    // Blanks are trimmed from the stored password as well as from the typed one.
    QTest::newRow("blanks stored around") << " CORTILEMAGGESE  "
                                          << "cortilemaggese" << match;
    // Only a to z are upper-cased in what is typed: "città" becomes "CITTà", which differs from a
    // stored "CITTÀ" and equals the "CITTà" of the next row.
    QTest::newRow("accented letter not upper-cased") << "CITTÀ"
                                                     << "città" << no;
    QTest::newRow("accented letter as stored") << "CITTà"
                                               << "città" << match;
    // The stored side is not upper-cased, but the typed side is, so the two differ even when the
    // same text is entered.
    QTest::newRow("stored lower case never matches") << "cortilemaggese"
                                                     << "cortilemaggese" << no;
    QTest::newRow("another password") << "CORTILEMAGGESE"
                                      << "portineria" << no;
    // A missing value is a plain mismatch; unreadable is kept for values that are present but
    // damaged, as in the two rows below.
    QTest::newRow("nothing stored") << "!"
                                    << "cortilemaggese" << no;
    QTest::newRow("not hexadecimal") << "!1G2F"
                                     << "cortilemaggese" << unreadable;
    // The leading 0001 marks the hashed form, and what follows is neither hexadecimal nor long
    // enough for it.
    QTest::newRow("a damaged hashed value") << "!0001ZZ"
                                            << "cortilemaggese" << unreadable;
}

void TestAccessPassword::comparison() {
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(int, check);
    // A lone "!" gives no value at all, "!1G2F" gives the raw text 1G2F, and anything else is
    // scrambled first. The lone mark has to be tested before the prefix, or it would become an
    // empty stored value.
    const std::optional<QString> value =
        stored == u"!" ? std::nullopt
                       : std::optional(stored.startsWith(u'!') ? stored.mid(1) : scrambled(stored));
    QCOMPARE(int(checkPassword(value, typed)), check);
}

void TestAccessPassword::pbkdf2KnownVectors() {
    // The arguments are password, salt, rounds and key length in bytes, so 32 gives 64 digits. One
    // round does not show whether later rounds are chained properly; 2 and 4096 do.
    QCOMPARE(pbkdf2Sha256("password", "salt", 1, 32).toHex(),
             QByteArray("120fb6cffcf8b32c43e7225256c4f837a86548c92ccc35480805987cb70be17b"));
    QCOMPARE(pbkdf2Sha256("password", "salt", 2, 32).toHex(),
             QByteArray("ae4d0c95af6b46d32d0adff928f06dd02a303f8ef3c251dfd6e2d85a95474c43"));
    QCOMPARE(pbkdf2Sha256("password", "salt", 4096, 32).toHex(),
             QByteArray("c5e478d59288c841aa530db6845c4c8d962893a001ce4e11a4963873aa98134a"));
}

void TestAccessPassword::hashedFormIsSaltedAndHidesThePassword() {
    // The same password twice: the random salt alone makes the two texts differ, and both must
    // still match below.
    const QString first = storedForm("PORTINERIA");
    const QString second = storedForm("PORTINERIA");
    QVERIFY(first != second);
    QVERIFY(first.startsWith(QStringLiteral("0001")));
    QCOMPARE(first, first.toUpper());
    // Neither the old scramble nor the plain hexadecimal codes of the password may show up inside
    // the hashed form.
    QVERIFY(!first.contains(scrambled("PORTINERIA")));
    QVERIFY(!first.contains(QString::fromLatin1(QByteArray("PORTINERIA").toHex().toUpper())));
    QCOMPARE(checkPassword(first, " portineria"), PasswordCheck::Match);
    QCOMPARE(checkPassword(second, "PORTINERIA"), PasswordCheck::Match);
    QCOMPARE(checkPassword(first, "portinerie"), PasswordCheck::NoMatch);
    // The form is fixed: a known salt and count give a known value.
    QCOMPARE(hashedPassword("X", QByteArray(16, '\x01'), 1).left(44),
             QStringLiteral("0001") + QStringLiteral("00000001") +
                 QStringLiteral("01").repeated(16));
}

void TestAccessPassword::newPasswordsTheStoreCannotCarry() {
    // No value means the password is accepted; 255 characters is the limit and 256 is refused with
    // a message.
    QCOMPARE(newPasswordProblem(QString(255, u'A')), std::nullopt);
    QCOMPARE(newPasswordProblem(QStringLiteral("CITTÀ ÿ")), std::nullopt);
    QVERIFY(newPasswordProblem(QString(256, u'A')).value().startsWith("Attenzione: "));
    // The euro sign and the typographic quotes lie above code 255 but have a byte in Windows-1252,
    // so they are accepted. The Greek letter and the emoji below have none and are refused.
    QCOMPARE(newPasswordProblem(QStringLiteral("PREZZO€")), std::nullopt);
    QCOMPARE(newPasswordProblem(QStringLiteral("“ŠŽ”…")), std::nullopt);
    QVERIFY(newPasswordProblem(QStringLiteral("ΩMEGA")).has_value());
    QVERIFY(newPasswordProblem(QStringLiteral("PW\U0001F600")).has_value());
}

void TestAccessPassword::hashIsTakenOfWindows1252Bytes_data() {
    QTest::addColumn<QString>("normalised");
    QTest::addColumn<QString>("key"); // PBKDF2 of the Windows-1252 bytes, salt 01 x 16, 1 round
    // The two rows rule out different mistakes: Latin-1 has no euro sign, and UTF-8 would turn À
    // into two bytes instead of the single C0.
    QTest::newRow("euro sign is byte 80")
        << QStringLiteral("€")
        << "C5FDAFBEBFE12C67B9715D84E74ED923A634145A179BEBDE43FAC043AE702575";
    QTest::newRow("accented letter is byte C0")
        << QStringLiteral("CITTÀ")
        << "7D0EB6C16672D8812AA853EEB7B61F7715D01937656364AD7EE783066A6BE252";
}

void TestAccessPassword::hashIsTakenOfWindows1252Bytes() {
    QFETCH(QString, normalised);
    QFETCH(QString, key);
    // The layout in full: 4 digits of mark, 8 of iteration count, 32 of salt and 64 of key, 108 in
    // all.
    QCOMPARE(hashedPassword(normalised, QByteArray(16, '\x01'), 1),
             QStringLiteral("000100000001") + QStringLiteral("01").repeated(16) + key);
}

void TestAccessPassword::iterationCountsOutsideTheRangeReadAsDamaged_data() {
    QTest::addColumn<QString>("count"); // eight hexadecimal digits
    QTest::addColumn<int>("check");
    const int match = int(PasswordCheck::Match), unreadable = int(PasswordCheck::Unreadable);
    // Both ends of the range are accepted, 10000 and 600000, and the counts one step outside are
    // refused, so a comparison off by one shows here.
    QTest::newRow("lowest, 10000") << "00002710" << match;
    QTest::newRow("just below, 9999") << "0000270F" << unreadable;
    QTest::newRow("the one written, 100000") << "000186A0" << match;
    QTest::newRow("highest, 600000") << "000927C0" << match;
    QTest::newRow("just above, 600001") << "000927C1" << unreadable;
    QTest::newRow("one") << "00000001" << unreadable;
    QTest::newRow("largest int") << "7FFFFFFF" << unreadable;
    QTest::newRow("negative") << "FFFFFFFF" << unreadable;
}

void TestAccessPassword::iterationCountsOutsideTheRangeReadAsDamaged() {
    QFETCH(QString, count);
    QFETCH(int, check);
    const QByteArray salt(16, '\x07');
    bool ok = false;
    // FFFFFFFF does not fit an int, so toInt gives 0 for it; only the Match rows pass this number
    // on, the others use the text of count.
    const int iterations = count.toInt(&ok, 16);
    // The key of a count inside the range is computed for real; outside it the
    // key is made up, and a login that hashed 0x7FFFFFFF rounds would not end.
    const QString stored = check == int(PasswordCheck::Match)
                               ? hashedPassword("PORTINERIA", salt, iterations)
                               : QStringLiteral("0001") + count +
                                     QStringLiteral("07").repeated(16) +
                                     QStringLiteral("AB").repeated(32);
    // Shows that hashedPassword writes the count where the made-up values carry it: 100000 has to
    // appear as 000186A0 from the fifth digit on.
    QCOMPARE(stored.mid(4, 8), count);
    QCOMPARE(int(checkPassword(stored, "portineria")), check);
}

QTEST_APPLESS_MAIN(TestAccessPassword)
#include "TestAccessPassword.moc"
