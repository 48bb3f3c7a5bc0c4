/*
 * Compares the Italian messages shown to the operator, letter for letter, with copies written out
 * here. Fixed texts and those made by a function go through one table: a row holds the text as the
 * program gives it and as it must read, and a single test compares the two. Messages that are
 * objects, with a kind beside their text, are compared whole in a test of their own. A change of
 * wording has to be made in both places.
 */
#include "Printable.h"
#include "common/FormMessages.h"
#include "common/RecordLines.h"

#include <QTest>

using namespace quarvenda;

// The texts an operator reads, as they must read, whatever produces them.
class TestMessages : public QObject {
    Q_OBJECT
private slots:
    void sharedTexts_data();
    void sharedTexts();
    void builtMessages();
};

void TestMessages::sharedTexts_data() {
    QTest::addColumn<QString>("text");
    // Literals put into a QString column are decoded as UTF-8, so this source must stay saved in
    // that encoding or the accented letters will no longer match.
    QTest::addColumn<QString>("expected");
    // Paragraphs are parted by LF CR, twice, in that order; the more usual CR LF would not compare
    // equal.
    QTest::newRow("access error")
        << kAccessError
        << "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
           "possedere i privilegi di scrittura nella cartella di installazione del programma.";
    // The general words for the installation folder give way to the folder itself, in quotes and
    // without its closing slash.
    QTest::newRow("access error, the data folder named")
        << namingDataFolder(kAccessError, "/srv/portineria/")
        << "Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\rAccertarsi di "
           "possedere i privilegi di scrittura nella cartella dei dati \"/srv/portineria\".";
    QTest::newRow("empty archive") << kEmptyArchive << "L'archivio non contiene nessuna scheda.";
    QTest::newRow("inserted") << kRecordInserted
                              << "La scheda corrente è stata inserita in archivio.";
    QTest::newRow("updated")
        << kRecordUpdated
        << "Le modifiche apportate alla scheda corrente sono state salvate in archivio.";
    QTest::newRow("archive busy")
        << kArchiveBusy
        << "Attenzione: la scheda non è stata salvata perché l'archivio è in uso da un'altra "
           "postazione.\n\r\n\rRiprovare tra qualche istante.";
    QTest::newRow("may be stored")
        << kMayBeStored
        << "Attenzione: non è stato possibile completare il salvataggio e la scheda potrebbe "
           "essere stata inserita in archivio ugualmente.\n\r\n\rSalvandola di nuovo, la scheda "
           "sarà inserita una volta sola.";
    QTest::newRow("record changed")
        << kRecordChanged
        << "Attenzione: la scheda non è stata salvata perché nel frattempo è stata modificata in "
           "archivio (da un'altra postazione, da un'anonimizzazione o da una cancellazione).\n\r"
           "\n\rSi vuole visualizzare la scheda così come è ora in archivio? Le modifiche non "
           "salvate andranno perse.";
    QTest::newRow("list incomplete")
        << kListIncomplete
        << "Attenzione: l'elenco è incompleto perché una scheda dell'archivio non può essere "
           "letta.\n\r\n\rLe schede elencate sono soltanto quelle lette prima dell'errore.";
    QTest::newRow("stuck lock")
        << stuckLockText("/dati/2014.vis.lck")
        << "Attenzione: la scheda non è stata salvata perché il file di blocco "
           "\"/dati/2014.vis.lck\" non può essere rimosso.\n\r\n\rEliminare il file (o la "
           "cartella con questo nome) e riprovare.";
    // The position appears as it was passed: 12 stays 12, with nothing added for a count from
    // zero.
    QTest::newRow("damaged record")
        << damagedRecordText(12)
        << "Attenzione: non è stato possibile completare il salvataggio e la scheda in posizione "
           "12 dell'archivio potrebbe essere danneggiata.\n\r\n\rControllare la scheda prima "
           "di salvarla di nuovo.";
    QTest::newRow("quick find on an empty list")
        << kQuickFindEmpty << "Ricerca non applicabile: la lista non contiene nessuna voce.";
}

void TestMessages::sharedTexts() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(text, expected);
}

void TestMessages::builtMessages() {
    // The caller passes the field with its article, as it fits after "indicare"; the function adds
    // the words before it and the full stop.
    QCOMPARE(missingFieldWarning("il nome del Visitatore"),
             Message::typed(MessageKind::Warning, "Attenzione: per salvare la scheda è necessario "
                                                  "indicare il nome del Visitatore."));
    // The first argument completes "la data", and the date is repeated as it was given. April has
    // 30 days, so the 31st is well formed but does not exist.
    QCOMPARE(noSuchDateMessage("d'uscita", "31/04/2014"),
             Message::plain("Attenzione: la data d'uscita 31/04/2014 non esiste.\n\r\n\rPer poter "
                            "salvare la scheda è necessario indicare una data valida nel formato "
                            "gg/mm/aaaa."));
}

QTEST_APPLESS_MAIN(TestMessages)
#include "TestMessages.moc"
