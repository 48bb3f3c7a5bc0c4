/*
 * Drives the backup window as a user would, by clicking its buttons, with fakes for the file
 * dialogs, messages, settings, clock and printer. Each test builds a Desk, queues the answers the
 * dialogs will give, presses a button, then compares what the fakes recorded with the files on
 * disk. Answers must be queued before the click, since the click runs the whole operation. The
 * backup's file name comes from the fake clock, so tests move the clock to get a second name.
 */
#include "Drive.h"
#include "Fakes.h"
#include "backup/core/ZipArchive.h"
#include "backup/windows/TfrmBackup.h"
#include "register/core/TSchedaVisita.h"

#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// Visits differ only by surname, Rossi0, Rossi1 and so on, so the same count gives the same bytes
// and another count gives different ones. Tests tell the states of a year file apart by this count
// alone.
QByteArray visits(int count) {
    TSchedaVisita v;
    QByteArray bytes;
    for (int i = 0; i < count; ++i) {
        v.setText(TSchedaVisita::Cognome, QStringLiteral("Rossi%1").arg(i));
        v.setText(TSchedaVisita::DataEnt, QStringLiteral("20/05/2014"));
        bytes += v.bytes();
    }
    return bytes;
}

void press(QWidget* w, const char* name) {
    auto* button = w->findChild<QPushButton*>(name);
    // QVERIFY2 returns from this helper only: a missing button marks the test as failed, but the
    // caller goes on to its next line.
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// A data folder with a year and a backup folder of its own, apart from it.
struct Desk {
    TestServices t;
    TempFolder backups;
    TfrmBackup window{t.services, nullptr};
    Desk() {
        writeBytes(t.path("2014.vis"), visits(3));
        window.show();
    }
    // The name a backup gets at the fake clock's starting time. It holds only for the first backup
    // of a test, before the clock is moved.
    QString zip() const { return backups.path("Quarvenda copia 2014-05-20 09.05.30.zip"); }
};

} // namespace

class TestBackupWindow : public QObject {
    Q_OBJECT
private slots:
    void theFirstBackupAsksForTheFolderAndRemembersIt();
    void aRestoreShowsTheBackupAsksAndPutsItBack();
    void aForeignZipIsRefusedWithItsMessage();
    void theCheckListsEachFileAndPrints();
    void helpExplainsBackups();
};

void TestBackupWindow::theFirstBackupAsksForTheFolderAndRemembersIt() {
    Desk d;
    QCOMPARE(d.window.findChild<QLabel*>("lblCartella")->text(),
             QStringLiteral("Nessuna cartella scelta."));
    QCOMPARE(d.window.findChild<QLineEdit*>("txtConserva")->text(), QStringLiteral("10"));
    // Only one answer is queued, for the first backup; the second must do without.
    d.t.files.choices.enqueue({FileChoice::Chosen, d.backups.root()});
    press(&d.window, "btnCopia");
    QCOMPARE(d.t.files.titles, QStringList{"Cartella delle copie di sicurezza"});
    QCOMPARE(d.t.settings.values.value("Copia di sicurezza/Cartella"), d.backups.root());
    QCOMPARE(
        d.t.messages.shown,
        QList{Message::typed(MessageKind::Information,
                             "La copia di sicurezza è stata salvata nel file\n\r\n\r" + d.zip())});
    QCOMPARE(ZipArchive(d.zip(), ZipArchive::Read).read("2014.vis"), visits(3));
    QCOMPARE(d.window.lines(),
             QStringList{"Copia creata: Quarvenda copia 2014-05-20 09.05.30.zip"});

    // The folder is remembered: the next backup asks nothing.
    d.t.clock.time = QTime(10, 0, 0);
    press(&d.window, "btnCopia");
    QCOMPARE(d.t.files.titles.size(), 1);
    QVERIFY(QFile::exists(d.backups.path("Quarvenda copia 2014-05-20 10.00.00.zip")));

    // An unreachable folder: the failure is told and no zip is left.
    d.t.settings.values.clear();
    // A new window is built after the settings are emptied, so that it starts with no folder
    // remembered and has to ask.
    TfrmBackup again(d.t.services, nullptr);
    // A plain file stands where the folder should be, so no zip can be created under that path.
    writeBytes(d.backups.path("un file"), "x");
    d.t.files.choices.enqueue({FileChoice::Chosen, d.backups.path("un file")});
    // Drops the message of the earlier backups, so that the comparison below sees the failure
    // alone.
    d.t.messages.shown.clear();
    press(&again, "btnCopia");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(
                 MessageKind::Warning,
                 "Attenzione: la copia di sicurezza non è stata creata.\n\r\n\rAccertarsi che la "
                 "cartella \"" +
                     d.backups.path("un file") +
                     "\" sia raggiungibile e scrivibile e che nessun'altra postazione stia "
                     "salvando in questo momento.")});
}

void TestBackupWindow::aRestoreShowsTheBackupAsksAndPutsItBack() {
    Desk d;
    // The folder is set before the second window is built, and that window is the one used here.
    // Its backup then asks for no folder, and the only file choice queued is the zip to restore.
    d.t.settings.values.insert("Copia di sicurezza/Cartella", d.backups.root());
    TfrmBackup window(d.t.services, nullptr);
    press(&window, "btnCopia");
    writeBytes(d.t.path("2014.vis"), visits(1)); // two visits lost since

    // The safety backup made before the restore is named after this time, which keeps it apart
    // from the 09:05:30 one being restored.
    d.t.clock.time = QTime(11, 0, 0);
    d.t.files.choices.enqueue({FileChoice::Chosen, d.zip()});
    d.t.messages.answers.enqueue(Answer::Yes);
    d.t.messages.shown.clear();
    press(&window, "btnRipristina");
    QCOMPARE(d.t.files.filters, QStringList{"Copie di sicurezza (*.zip)"});
    QCOMPARE(window.lines(),
             (QStringList{"Quarvenda copia 2014-05-20 09.05.30.zip: copia del 20/05/2014 alle "
                          "09:05:30",
                          "   2014.vis                                  3 schede"}));
    QCOMPARE(d.t.messages.asked,
             QStringList{"Si vuole ripristinare questa copia di sicurezza?\n\r\n\rGli archivi "
                         "attuali saranno prima salvati in una nuova copia di sicurezza."});
    const QString safety = d.backups.path("Quarvenda copia 2014-05-20 11.00.00.zip");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Information,
                                  "La copia di sicurezza è stata ripristinata.\n\r\n\rGli archivi "
                                  "di prima sono stati salvati nel file\n\r\n\r" +
                                      safety)});
    // The year goes from 3 visits to 1 and back to 3, while the safety zip keeps the 1 visit that
    // was there just before the restore.
    QCOMPARE(readBytes(d.t.path("2014.vis")), visits(3));
    QCOMPARE(ZipArchive(safety, ZipArchive::Read).read("2014.vis"), visits(1));

    // "No" leaves everything as it is.
    writeBytes(d.t.path("2014.vis"), visits(2));
    d.t.files.choices.enqueue({FileChoice::Chosen, d.zip()});
    d.t.messages.answers.enqueue(Answer::No);
    press(&window, "btnRipristina");
    QCOMPARE(readBytes(d.t.path("2014.vis")), visits(2));
}

void TestBackupWindow::aForeignZipIsRefusedWithItsMessage() {
    Desk d;
    d.t.settings.values.insert("Copia di sicurezza/Cartella", d.backups.root());
    TfrmBackup window(d.t.services, nullptr);
    const QString foreign = d.backups.path("altro.zip");
    {
        ZipArchive zip(foreign, ZipArchive::Create);
        // The entry has the name of a real year file and valid visits in it, so a matching name is
        // not enough for the zip to be accepted. Five visits would show if they replaced the three
        // on disk.
        zip.add("2014.vis", visits(5));
        zip.close();
    }
    d.t.files.choices.enqueue({FileChoice::Chosen, foreign});
    press(&window, "btnRipristina");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: la copia di sicurezza \"" + foreign +
                                      "\" non è una copia di Quarvenda.\n\r\n\rNessun archivio è "
                                      "stato modificato.")});
    // The refusal comes before the question: no answer is queued, and none may be asked for.
    QVERIFY(d.t.messages.asked.isEmpty());
    QCOMPARE(readBytes(d.t.path("2014.vis")), visits(3));
}

void TestBackupWindow::theCheckListsEachFileAndPrints() {
    Desk d;
    // The list is still empty at this point, so printing must give the warning and no document.
    press(&d.window, "btnStampa");
    QCOMPARE(d.t.messages.last(),
             Message::typed(MessageKind::Warning, "Operazione di stampa non applicabile: "
                                                  "l'elenco non contiene nessuna voce."));
    // Two whole visits and four stray bytes: one fault, which the window adds up in a closing line
    // of its own.
    writeBytes(d.t.path("2013.vis"), visits(2) + "coda");
    press(&d.window, "btnVerifica");
    QCOMPARE(d.window.lines(),
             (QStringList{"2013.vis: 2 schede",
                          "   in coda al file 4 byte non formano una scheda intera",
                          "2014.vis: 3 schede", "Problemi trovati: 1."}));
    press(&d.window, "btnStampa");
    // One document after two presses: the first one, on the empty list, sent nothing to the
    // printer.
    QCOMPARE(d.t.printer.documents.size(), 1);
    const PageDocument& printed = d.t.printer.documents.first();
    QCOMPARE(printed.title, QStringLiteral("Copia di sicurezza e verifica archivi"));
    QCOMPARE(printed.page(0).box("txtRiepilogo")->text, QStringLiteral("2013.vis: 2 schede"));
}

void TestBackupWindow::helpExplainsBackups() {
    Desk d;
    QString title, text;
    // Must be set up before the click: the help is modal, and the click does not return until this
    // handler accepts the dialog. The texts are copied into locals here, to be compared once it
    // has closed.
    onNextModal([&](QWidget* help) {
        title = help->findChild<QLabel*>("lblTitolo")->text();
        text = help->findChild<QPlainTextEdit*>("txtGuida")->toPlainText();
        qobject_cast<QDialog*>(help)->accept();
    });
    QTest::mouseClick(d.window.findChild<QWidget*>("cmdGuida"), Qt::LeftButton);
    QCOMPARE(title, QStringLiteral("Copia di sicurezza e verifica archivi."));
    QVERIFY(text.startsWith(QStringLiteral("Una copia di sicurezza raccoglie in un unico file .zip "
                                           "gli archivi delle visite di ogni anno")));
}

QTEST_MAIN(TestBackupWindow)
#include "TestBackupWindow.moc"
