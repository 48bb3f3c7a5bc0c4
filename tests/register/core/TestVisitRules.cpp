/*
 * Checks the rules a visit card must meet before it is saved, and the check on a typed year. Each
 * row spoils two fields of a valid card and names the single message and the field to focus that
 * checkVisitForSave must return, so the rows also fix the order of the checks. The year test runs
 * each text through both isYearText and typedYear, which must agree.
 */
#include "register/core/VisitRules.h"

#include <QTest>

using namespace quarvenda;
using F = TSchedaVisita;

// Message must be known to Qt's meta-type system to serve as a data column.
Q_DECLARE_METATYPE(quarvenda::Message)

namespace {

// Holds the four required fields, so a failure comes from the fields a row changes.
VisitTexts validCard() {
    VisitTexts t;
    t[F::DataEnt] = "20/05/2014";
    t[F::OraEnt] = "09:05";
    t[F::Cognome] = "Rossi";
    t[F::Nome] = "Mario";
    return t;
}

const QString kValid = QStringLiteral(
    "Per poter salvare la scheda è necessario indicare una data valida nel formato gg/mm/aaaa.");
const QString kBoth = QStringLiteral(
    "Per poter salvare la scheda è necessario o compilare o lasciare in bianco entrambi i campi "
    "di testo.");

} // namespace

class TestVisitRules : public QObject {
    Q_OBJECT
private slots:
    void saveChecksInOrder_data();
    void saveChecksInOrder();
    void yearTextIsFourDigits_data();
    void yearTextIsFourDigits();
};

void TestVisitRules::saveChecksInOrder_data() {
    QTest::addColumn<int>("field1");
    QTest::addColumn<QString>("value1");
    QTest::addColumn<int>("field2");
    QTest::addColumn<QString>("value2");
    QTest::addColumn<Message>("message");
    QTest::addColumn<int>("focus");

    auto warn = [](const QString& t) { return Message::typed(MessageKind::Warning, t); };
    // Both fields are wrong and the entry date wins, which puts its check before the surname's.
    QTest::newRow("blank entry date, before a blank surname")
        << int(F::DataEnt) << "   " << int(F::Cognome) << ""
        << warn("Attenzione: per salvare la scheda è necessario indicare la data d'ingresso.")
        << int(F::DataEnt);
    // The date is quoted without its blanks. The empty time is not reported, since the date is
    // checked first.
    QTest::newRow("entry date that does not exist, trimmed in the text")
        << int(F::DataEnt) << " 31/02/2014 " << int(F::OraEnt) << ""
        << Message::plain("Attenzione: la data d'ingresso 31/02/2014 non esiste.\n\r\n\r" + kValid)
        << int(F::DataEnt);
    QTest::newRow("blank entry time")
        << int(F::OraEnt) << "" << int(F::Nome) << ""
        << warn("Attenzione: per salvare la scheda è necessario indicare l'ora d'ingresso.")
        << int(F::OraEnt);
    QTest::newRow("blank surname before blank name")
        << int(F::Cognome) << " " << int(F::Nome) << ""
        << warn(
               "Attenzione: per salvare la scheda è necessario indicare il cognome del Visitatore.")
        << int(F::Cognome);
    // The exit date "xx" is no date either, but the name is checked before it.
    QTest::newRow("blank name")
        << int(F::Nome) << "" << int(F::DataUsc) << "xx"
        << warn("Attenzione: per salvare la scheda è necessario indicare il nome del Visitatore.")
        << int(F::Nome);
    // 2015 is not a leap year. The missing exit time goes unreported, so the date itself is
    // checked before the pair.
    QTest::newRow("exit date that does not exist")
        << int(F::DataUsc) << "29/02/2015" << int(F::OraUsc) << ""
        << Message::plain("Attenzione: la data d'uscita 29/02/2015 non esiste.\n\r\n\r" + kValid)
        << int(F::DataUsc);
    // The note stays blank as it already was; the exit time alone causes the failure.
    QTest::newRow("exit time without exit date")
        << int(F::OraUsc) << "10:00" << int(F::Note) << ""
        << Message::plain("Attenzione: è stata indicata l'ora d'uscita ma non la data.\n\r\n\r" +
                          kBoth)
        << int(F::DataUsc);
    // The time is what is missing, yet the focus goes to the exit date, as in the row above. A
    // time of blanks counts as empty.
    QTest::newRow("exit date without exit time")
        << int(F::DataUsc) << "20/05/2014" << int(F::OraUsc) << "  "
        << Message::plain("Attenzione: è stata indicata la data d'uscita ma non l'ora.\n\r\n\r" +
                          kBoth)
        << int(F::DataUsc);
}

void TestVisitRules::saveChecksInOrder() {
    QFETCH(int, field1);
    QFETCH(QString, value1);
    QFETCH(int, field2);
    QFETCH(QString, value2);
    QFETCH(Message, message);
    QFETCH(int, focus);

    VisitTexts card = validCard();
    card[field1] = value1;
    card[field2] = value2;
    const auto failure = checkVisitForSave(card, 2014);
    // Must come before the checks below, which read through the optional.
    QVERIFY(failure);
    QCOMPARE(failure->message.style, message.style);
    QCOMPARE(failure->message.kind, message.kind);
    QCOMPARE(failure->message.text, message.text);
    // The focus is itself optional, so the expected value is wrapped to compare like with like.
    QCOMPARE(failure->focus, std::optional(focus));
}

void TestVisitRules::yearTextIsFourDigits_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::newRow("current") << "2014" << true;
    QTest::newRow("far past") << "1999" << true;
    QTest::newRow("far future") << "2150" << true;
    QTest::newRow("three digits") << "201" << false;
    QTest::newRow("empty") << "" << false;
    // This row and the two after it are four characters long, so the length alone cannot decide.
    QTest::newRow("blank inside") << "20 4" << false;
    QTest::newRow("path") << "../x" << false;
    QTest::newRow("separator") << "/tmp" << false;
}

void TestVisitRules::yearTextIsFourDigits() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QCOMPARE(isYearText(text), valid);
    // A valid text comes back unchanged; an invalid one gives no value at all.
    QCOMPARE(typedYear(text), valid ? std::optional(text) : std::nullopt);
}

// Runs without an application object, so the rules tested here must not come to need one.
QTEST_APPLESS_MAIN(TestVisitRules)
#include "TestVisitRules.moc"
