/*
 * Checks the text rows of a visitor's card and the mailto address built from an e-mail field. The
 * row tests fill a VisitorTexts by field index, hand it to visitorCardRows and compare titles and
 * values by position, so a row added or moved shifts the indices used here. The address test runs
 * once for each named row of its data function.
 */
#include "archive/core/VisitorCard.h"

#include <QTest>

using namespace quarvenda;
using A = TSchedaAnagrafica;

class TestVisitorCard : public QObject {
    Q_OBJECT
private slots:
    void rowsOfAFilledCard();
    void rowsOfANearlyEmptyCard();
    void mailtoAddress_data();
    void mailtoAddress();
};

void TestVisitorCard::rowsOfAFilledCard() {
    VisitorTexts v;
    v[A::Cognome] = " Rossi ";
    v[A::Nome] = "Mario";
    v[A::ComuneNasc] = "Milano";
    v[A::ProvNasc] = "MI";
    v[A::Sesso] = "M";
    v[A::Stato] = "coniugato";
    v[A::Carta] = "4111111111111111";
    v[A::ScadeCarta] = "12/2027";
    v[A::Iban] = "IT60X0542811101000000123456";
    v[A::Intestatario] = "Rossi Mario";
    v[A::Acquisto] = "Abbonamento";
    v[A::Rata] = "150,00";
    v[A::Totale] = "1800,00";
    v[A::Decorrenza] = "01/01/2014";
    v[A::Scadenza] = "01/06/2014";
    v[A::Cap] = "20100"; // not on the card
    const auto rows = visitorCardRows(v);
    QCOMPARE(rows[0].title, QStringLiteral("Cognome e nome:"));
    // The blanks stored around the surname are cut before the name is joined on.
    QCOMPARE(rows[0].value, QStringLiteral("Rossi Mario"));
    QCOMPARE(rows[2].value, QStringLiteral("Milano MI"));
    QCOMPARE(rows[3].value, QStringLiteral("M  Stato civile: coniugato"));
    QCOMPARE(rows[15].value, QStringLiteral("N. 4111111111111111  Scadenza: 12/2027"));
    QCOMPARE(rows[16].value,
             QStringLiteral("IT60X0542811101000000123456  -  Intestatario C/C: Rossi Mario"));
    QCOMPARE(rows[21].title, QStringLiteral("Acquisto rateale"));
    QCOMPARE(rows[21].value, QStringLiteral("Abbonamento  Importo rata: € 150,00"));
    QCOMPARE(rows[22].value, QStringLiteral("Importo: € 1800,00  Decorrenza: 01/01/2014  "
                                            "Scadenza: 01/06/2014"));
    QCOMPARE(rows[23].title, QStringLiteral("Note:"));
    for (const CardRow& row : rows)
        QVERIFY(!row.value.contains(QStringLiteral("20100")));
}

void TestVisitorCard::rowsOfANearlyEmptyCard() {
    const auto empty = visitorCardRows(VisitorTexts{});
    // An empty surname and an empty name still leave the blank that joins them.
    QCOMPARE(empty[0].value, QStringLiteral(" "));
    VisitorTexts v;
    v[A::Cognome] = "Rossi";
    v[A::Nome] = "Mario";
    const auto rows = visitorCardRows(v);
    const QStringList fixed{
        "N.   Scadenza: ", "  -  Intestatario C/C: ", "Tipo:   N.   Scadenza: ",
        "  Zona: ",        "  Importo rata: € ",      "Importo: €   Decorrenza:   Scadenza: "};
    // Row numbers counted from 1, hence the - 1 below: 16 reads rows[15], the card number with its
    // expiry. Each number pairs with the text at the same index in fixed.
    const int rowsWithPieces[] = {16, 17, 18, 20, 22, 23};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(rows[rowsWithPieces[i] - 1].value, fixed[i]);
    QCOMPARE(rows[1].value, QString());
}

void TestVisitorCard::mailtoAddress_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "mario.rossi@example.it"
                           << "mailto:mario.rossi@example.it";
    QTest::newRow("plus and hyphen") << " anna+ufficio@ditta-nord.it "
                                     << "mailto:anna+ufficio@ditta-nord.it";
    QTest::newRow("empty field") << ""
                                 << "mailto:";
    // The percent sign is encoded too, so a typed %20 becomes %2520 and does not decode to a
    // blank. With ?, & and # encoded as well, nothing typed after the address can start a header
    // or a fragment.
    QTest::newRow("headers and attachments stay in the address")
        << "a@b.it?attach=/home/x&body=ciao#x%20"
        << "mailto:a@b.it%3Fattach%3D%2Fhome%2Fx%26body%3Dciao%23x%2520";
}

void TestVisitorCard::mailtoAddress() {
    QFETCH(QString, email);
    QFETCH(QString, url);
    // The slot has the same name as the function under test and would hide it, so the namespace
    // has to be spelled out.
    QCOMPARE(quarvenda::mailtoAddress(email), url);
}

QTEST_APPLESS_MAIN(TestVisitorCard)
#include "TestVisitorCard.moc"
