/*
 * Drives the privacy window and the visitor form through clicks and typed text, then checks the
 * questions asked, the messages shown and the bytes left in the archives. Two fixtures write
 * sample archives into the test services' folder and open a window on them. Answers must be queued
 * before the click that leads to the questions, because the whole exchange runs inside that click.
 * Afterwards the recorded questions, messages and printed documents are compared, and files are
 * read back to see which records still name someone.
 */
#include "Drive.h"
#include "FailingDisk.h"
#include "Fakes.h"
#include "PersonalVisits.h"
#include "app/AppLinks.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "privacy/windows/TfrmPrivacy.h"
#include "register/core/Anonymise.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

namespace {

// Must match the window's text word for word, including the line breaks between the paragraphs.
// Two tests expect it as the first question.
const QString kBackupQuestion = QStringLiteral(
    "I dati personali cancellati non si possono recuperare se non da una copia di sicurezza "
    "fatta prima.\n\r\n\rSi vuole creare ora una copia di sicurezza degli archivi?");

// Gives one record of the visitor archive as raw bytes, so that several can be joined with + into
// a whole file.
QByteArray card(const QString& surname, const QString& name, const QString& taxCode) {
    A c;
    c.setText(A::Cognome, surname);
    c.setText(A::Nome, name);
    c.setText(A::CodFisc, taxCode);
    c.setText(A::TelCel, "3331234567");
    return c.bytes();
}

// The view points into file and copies nothing, so it must not outlive those bytes. Where a caller
// passes the result of readBytes directly, it calls toByteArray() in the same expression. The
// index must be that of an existing record, as sliced() does not allow a range past the end.
QByteArrayView recordAt(const QByteArray& file, int index, int size) {
    return QByteArrayView(file).sliced(index * size, size);
}

// Which visits of the file still name someone, by index.
QList<int> naming(const QString& path) {
    const QByteArray bytes = readBytes(path);
    QList<int> found;
    // The division gives the number of whole records. Indexes start at 0 and follow the file, so a
    // result of {1} means that only the second visit still names someone.
    for (int i = 0; i < bytes.size() / F::layout().size(); ++i)
        if (namesSomeone(recordAt(bytes, i, F::layout().size())))
            found << i;
    return found;
}

// A missing button ends only this helper, as QVERIFY2 returns from the function it stands in; the
// test is marked failed, but its following lines still run.
void press(QWidget* w, const char* name) {
    auto* button = w->findChild<QWidget*>(name);
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Two years of visits: two before 01/03/2014 in 2013, one in 2014.
struct Years {
    // These bytes remain as the reference after the files have changed. Blu, on 01/04/2014, is the
    // one visit later than the day the tests type in.
    QByteArray y2013 = personalVisit("Bianchi", "Laura", "", "01/02/2013") +
                       personalVisit("Neri", "Anna", "", "15/09/2013");
    QByteArray y2014 = personalVisit("Gialli", "Ezio", "", "02/01/2014") +
                       personalVisit("Blu", "Rita", "", "01/04/2014");
    void writeInto(const TestServices& t) const {
        writeBytes(t.path("2013.vis"), y2013);
        writeBytes(t.path("2014.vis"), y2014);
    }
};

// The order of the members matters: links are built from the services, and the window, declared
// last, is destroyed first, while the services it was given still exist.
struct PrivacyDesk {
    TestServices t;
    AppLinks links{t.services};
    Years years;
    std::unique_ptr<TfrmPrivacy> window;
    PrivacyDesk() {
        // Links and files are in place before the window is built, so it can find both from the
        // start.
        t.services.links = &links;
        years.writeInto(t);
        window = std::make_unique<TfrmPrivacy>(t.services, nullptr);
        window->show();
    }
    QLineEdit* edit(const char* name) const { return window->findChild<QLineEdit*>(name); }
};

// An archive of three visitors, each with a linked folder, and their visits.
struct ArchiveDesk {
    TestServices t;
    AppLinks links{t.services};
    RecordingRouter router;
    // Verdi's card has no tax code, so his visits can be recognised only by surname and name.
    QByteArray archive = card("Rossi", "Mario", "RSSMRA80A01H501U") + card("Verdi", "Ugo", "") +
                         card("Neri", "Anna", "NRENNA75C41F205Z");
    // The first two are Verdi Ugo's, the second in spite of its case, its blanks and a tax code
    // the card lacks. Ugolino is another person, which shows that the name is compared whole and
    // not by its beginning.
    QByteArray y2013 = personalVisit("Verdi", "Ugo", "", "01/02/2013") +
                       personalVisit(" verdi ", "UGO", "VRDGU001", "15/09/2013") +
                       personalVisit("Verdi", "Ugolino", "", "16/09/2013");
    QByteArray y2014 = personalVisit("Rossi", "Mario", "RSSMRA80A01H501U", "02/01/2014") +
                       personalVisit("Verdi", "Ugo", "", "01/04/2014");
    std::unique_ptr<TfrmAnagrafica> form;
    ArchiveDesk() {
        t.services.links = &links;
        writeBytes(t.path("Visitatori.pro"), archive);
        writeBytes(t.path("2013.vis"), y2013);
        writeBytes(t.path("2014.vis"), y2014);
        // Folders are numbered from 1 like the cards, so Visitatore_2 belongs to the record at
        // index 1.
        for (int n = 1; n <= 3; ++n) {
            QDir().mkpath(t.path(QStringLiteral("Visitatore_%1").arg(n)));
            writeBytes(t.path(QStringLiteral("Visitatore_%1/documento.pdf").arg(n)), "pdf");
        }
        form = std::make_unique<TfrmAnagrafica>(t.services, router);
        form->present();
    }
    // Positions count from 1: load(2) presses cmdPrimo once and cmdAvanti once. The label then
    // confirms that the form moved, though a failure here returns only from this function and not
    // from the test.
    void load(int position) {
        press(form.get(), "cmdPrimo");
        for (int i = 1; i < position; ++i)
            press(form.get(), "cmdAvanti");
        QCOMPARE(form->findChild<QLabel*>("lblPosizione")->text(), QString::number(position));
    }
};

} // namespace

class TestPrivacyWindow : public QObject {
    Q_OBJECT
private slots:
    void anonymisingCountsAsksThenSaysWhatWasDone_data();
    void anonymisingCountsAsksThenSaysWhatWasDone();
    void visitsWithNoRealEntryDateAreAskedForApart_data();
    void visitsWithNoRealEntryDateAreAskedForApart();
    void aDayThatIsNoneIsRefused_data();
    void aDayThatIsNoneIsRefused();
    void aWriteFailingPartWaySaysHowManyWereDone();
    void theRetentionPeriodIsKept();
    void erasingAVisitorAsksTwiceThenOffersTheVisits_data();
    void erasingAVisitorAsksTwiceThenOffersTheVisits();
    void theAccessReportPrintsTheCardAndEveryVisit();
    void personRequestsNeedAStoredCard_data();
    void personRequestsNeedAStoredCard();
};

void TestPrivacyWindow::anonymisingCountsAsksThenSaysWhatWasDone_data() {
    // Answers stand in the order of the questions: first the backup, then the anonymising itself.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("backupShown");
    QTest::addColumn<QList<int>>("left2013"); // visits still naming someone
    QTest::addColumn<QList<int>>("left2014");
    QTest::addColumn<QStringList>("lines");
    const QStringList counted{"Visite registrate prima del 01/03/2014 con i dati della persona:",
                              "   2013.vis      2 visite", "   2014.vis      1 visita",
                              "   Totale        3 visite"};
    // Only index 1 of 2014 keeps its name, being dated after the chosen day. The lines are
    // expected as counted anew after the work, with both years still listed, at 0.
    QTest::newRow("confirmed") << QList{Answer::No, Answer::Yes} << false << QList<int>{}
                               << QList<int>{1}
                               << QStringList{"Visite registrate prima del 01/03/2014 con i dati "
                                              "della persona:",
                                              "   2013.vis      0 visite",
                                              "   2014.vis      0 visite",
                                              "   Totale        0 visite"};
    QTest::newRow("a backup first")
        << QList{Answer::Yes, Answer::Yes} << true << QList<int>{} << QList<int>{1}
        << QStringList{"Visite registrate prima del 01/03/2014 con i "
                       "dati della persona:",
                       "   2013.vis      0 visite", "   2014.vis      0 visite",
                       "   Totale        0 visite"};
    // Declining leaves the files alone, and the count made for the question stays on view: 2 + 1 =
    // 3.
    QTest::newRow("not confirmed") << QList{Answer::No, Answer::No} << false << QList<int>{0, 1}
                                   << QList<int>{0, 1} << counted;
}

void TestPrivacyWindow::anonymisingCountsAsksThenSaysWhatWasDone() {
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, backupShown);
    QFETCH(QList<int>, left2013);
    QFETCH(QList<int>, left2014);
    QFETCH(QStringList, lines);
    PrivacyDesk d;
    d.t.messages.answers.append(answers);
    QString opened;
    // Set up before the click, because the backup window is modal and holds up the click until it
    // closes. The handler notes the window's name and rejects it; the question about anonymising
    // must still follow.
    if (backupShown)
        onNextModal([&](QWidget* modal) {
            opened = modal->objectName();
            qobject_cast<QDialog*>(modal)->reject();
        });
    // A day and month of one digit are accepted and rewritten: 1/3/2014 becomes 01/03/2014, the
    // form the questions use as well.
    typeText(d.edit("txtData"), "1/3/2014");
    press(d.window.get(), "btnAnonimizza");

    QCOMPARE(d.edit("txtData")->text(), QStringLiteral("01/03/2014"));
    QCOMPARE(opened, backupShown ? QStringLiteral("TfrmBackup") : QString());
    QCOMPARE(
        d.t.messages.asked,
        (QStringList{
            kBackupQuestion,
            "Si vogliono anonimizzare le visite registrate prima del 01/03/2014 "
            "(3 visite)?\n\r\n\rCognome, nome, codice fiscale, tessera, documento, cellulare e "
            "note di queste visite saranno cancellati definitivamente."}));
    const bool done = answers.last() == Answer::Yes;
    QCOMPARE(d.t.messages.shown,
             done ? QList{Message::typed(MessageKind::Information, "Visite anonimizzate: 3.")}
                  : QList<Message>{});
    QCOMPARE(naming(d.t.path("2013.vis")), left2013);
    QCOMPARE(naming(d.t.path("2014.vis")), left2014);
    // Records are emptied in place, so the file keeps its length, and the visit after the chosen
    // day keeps its bytes.
    QCOMPARE(readBytes(d.t.path("2014.vis")).size(), d.years.y2014.size());
    QCOMPARE(recordAt(readBytes(d.t.path("2014.vis")), 1, F::layout().size()).toByteArray(),
             recordAt(d.years.y2014, 1, F::layout().size()).toByteArray());
    QCOMPARE(d.window->lines(), lines);
}

void TestPrivacyWindow::visitsWithNoRealEntryDateAreAskedForApart_data() {
    QTest::addColumn<QList<Answer>>("answers"); // backup, dated ones, undated ones
    QTest::addColumn<QList<int>>("left2013");
    QTest::addColumn<QString>("said");
    // Two dated visits in 2013, one in 2014 and the undated one make 4.
    QTest::newRow("both") << QList{Answer::No, Answer::Yes, Answer::Yes} << QList<int>{}
                          << "Visite anonimizzate: 4.";
    QTest::newRow("the dated ones alone")
        << QList{Answer::No, Answer::Yes, Answer::No} << QList<int>{2} << "Visite anonimizzate: 3.";
    // A No to the dated visits ends the exchange, so there is no third answer and nothing to
    // announce.
    QTest::newRow("none") << QList{Answer::No, Answer::No} << QList<int>{0, 1, 2} << "";
}

// A day that does not exist ("31/04") is before no day: such a visit is
// counted and asked for on its own.
void TestPrivacyWindow::visitsWithNoRealEntryDateAreAskedForApart() {
    QFETCH(QList<Answer>, answers);
    QFETCH(QList<int>, left2013);
    QFETCH(QString, said);
    PrivacyDesk d;
    // Replaces the file the desk wrote. The added visit becomes index 2, the one that remains in
    // left2013 when only the dated visits are done.
    writeBytes(d.t.path("2013.vis"),
               d.years.y2013 + personalVisit("Rosa", "Ada", "", "31/04/2013"));
    d.t.messages.answers.append(answers);
    typeText(d.edit("txtData"), "1/3/2014");
    press(d.window.get(), "btnAnonimizza");

    QStringList asked{kBackupQuestion,
                      "Si vogliono anonimizzare le visite registrate prima del 01/03/2014 "
                      "(3 visite)?\n\r\n\rCognome, nome, codice fiscale, tessera, documento, "
                      "cellulare e note di queste visite saranno cancellati definitivamente."};
    // The undated visits are asked for only after a Yes to the dated ones, so a third answer means
    // a third question.
    if (answers.size() == 3)
        asked << "Ci sono anche visite con i dati della persona e una data d'ingresso non valida "
                 "(1 visita): non si può sapere se sono state registrate prima del 01/03/2014."
                 "\n\r\n\rSi vogliono anonimizzare anche queste?";
    QCOMPARE(d.t.messages.asked, asked);
    QCOMPARE(d.t.messages.shown, said.isEmpty()
                                     ? QList<Message>{}
                                     : QList{Message::typed(MessageKind::Information, said)});
    QCOMPARE(naming(d.t.path("2013.vis")), left2013);
    QStringList lines{"Visite registrate prima del 01/03/2014 con i dati della persona:",
                      "   2013.vis      0 visite", "   2014.vis      0 visite",
                      "   Totale        0 visite"};
    // With left2013 empty everything was anonymised, and the part on invalid dates is gone. With
    // {2} the dated counts are 0 but the undated visit is still listed; with all three left, the
    // dated counts stand as they were before the question.
    if (!left2013.isEmpty()) {
        if (left2013.size() == 3)
            lines = QStringList{"Visite registrate prima del 01/03/2014 con i dati della persona:",
                                "   2013.vis      2 visite", "   2014.vis      1 visita",
                                "   Totale        3 visite"};
        lines << "Visite con i dati della persona e una data d'ingresso non valida:"
              << "   2013.vis      1 visita";
    }
    QCOMPARE(d.window->lines(), lines);
}

void TestPrivacyWindow::aDayThatIsNoneIsRefused_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    const QString form = QStringLiteral("Attenzione: indicare la data nella forma gg/mm/aaaa.");
    QTest::newRow("empty") << "" << form;
    QTest::newRow("no such day") << "31/02/2014" << form;
    // This day is refused as later than today, so today must come from the test services and not
    // from the machine's clock.
    QTest::newRow("tomorrow") << "21/05/2014"
                              << "Attenzione: la data non può essere successiva a quella di oggi.";
}

void TestPrivacyWindow::aDayThatIsNoneIsRefused() {
    QFETCH(QString, typed);
    QFETCH(QString, message);
    // Both buttons have to make the same check. Each gets a desk of its own, so that the first
    // one's message is not in the list when the second is compared.
    for (const char* button : {"btnConta", "btnAnonimizza"}) {
        PrivacyDesk d;
        typeText(d.edit("txtData"), typed);
        d.edit("txtMesi")->setFocus(); // the focus elsewhere first
        press(d.window.get(), button);
        QCOMPARE(d.t.messages.shown, QList{Message::typed(MessageKind::Warning, message)});
        QVERIFY(d.t.messages.asked.isEmpty());
        // The refusal itself must move the focus to the date field. Nothing is listed, and the
        // archive stays as it was.
        QCOMPARE(d.window->focusWidget(), d.edit("txtData"));
        QVERIFY(d.window->lines().isEmpty());
        QCOMPARE(readBytes(d.t.path("2013.vis")), d.years.y2013);
    }
}

void TestPrivacyWindow::aWriteFailingPartWaySaysHowManyWereDone() {
    PrivacyDesk d;
    FailingDisk disk{d.t.folder.root(), FailingDisk::Write};
    // The first write, Bianchi's, works; the second, Neri's, fails once, and the write that puts
    // the record back works again. Hence one visit is done, index 1 still names someone and
    // 2014.vis is not reached.
    disk.worksFirst = 1;
    disk.times = 1;
    // The disk is exchanged after the window was built, so this relies on the window fetching it
    // from the services when the button is pressed.
    d.t.services.disk = &disk;
    d.t.messages.answers.append({Answer::No, Answer::Yes});
    typeText(d.edit("txtData"), "01/03/2014");
    press(d.window.get(), "btnAnonimizza");
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(
                 MessageKind::Warning,
                 "Attenzione: l'anonimizzazione si è interrotta sull'archivio \"2013.vis\"; le "
                 "visite non ancora anonimizzate sono rimaste come erano.\n\r\n\rVisite "
                 "anonimizzate: 1.\n\r\n\rAccertarsi che nessun'altra postazione stia salvando e "
                 "di possedere i privilegi di scrittura nella cartella dei dati, poi ripetere "
                 "l'operazione.")});
    QCOMPARE(naming(d.t.path("2013.vis")), QList<int>{1});
    QCOMPARE(recordAt(readBytes(d.t.path("2013.vis")), 1, F::layout().size()).toByteArray(),
             recordAt(d.years.y2013, 1, F::layout().size()).toByteArray());
    QCOMPARE(readBytes(d.t.path("2014.vis")), d.years.y2014);
}

void TestPrivacyWindow::theRetentionPeriodIsKept() {
    PrivacyDesk d;
    QLineEdit* months = d.edit("txtMesi");
    QCOMPARE(months->text(), QStringLiteral("0"));
    // Sends the focus-out event straight to the field, since leaving it is what saves the period;
    // no other widget has to take the focus.
    auto leave = [&] {
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(months, &out);
    };
    months->clear();
    typeText(months, "018");
    leave();
    // The text is rewritten as a number, so the leading zero goes from the field and from the
    // stored value alike.
    QCOMPARE(months->text(), QStringLiteral("18"));
    QCOMPARE(d.t.settings.values.value("Protezione dati/Conserva mesi"), QStringLiteral("18"));

    // Settings that cannot be written: said, and the period shown is the kept one.
    d.t.settings.failWrites = true;
    months->clear();
    typeText(months, "6");
    leave();
    QCOMPARE(months->text(), QStringLiteral("18"));
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: il periodo di conservazione non è stato salvato."
                                  "\n\r\n\rAccertarsi di possedere i privilegi di scrittura nella "
                                  "cartella del programma.")});

    // A new window shows the period kept.
    TfrmPrivacy again(d.t.services, nullptr);
    // Built on the same services, it finds the 18 stored before writes began to fail and not the 6
    // typed later.
    QCOMPARE(again.findChild<QLineEdit*>("txtMesi")->text(), QStringLiteral("18"));
}

void TestPrivacyWindow::erasingAVisitorAsksTwiceThenOffersTheVisits_data() {
    // The questions come in this order: erase, confirm, backup, visits. A No to either of the
    // first two stops everything, whereas a No to the backup only skips it.
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("erased");
    QTest::addColumn<QList<int>>("left2013");
    QTest::addColumn<QList<int>>("left2014");
    // The third question offers a backup first; its "Sì" is the privacy window's own test.
    QTest::newRow("visits too") << QList{Answer::Yes, Answer::Yes, Answer::No, Answer::Yes} << true
                                << QList<int>{2} << QList<int>{0};
    QTest::newRow("card alone") << QList{Answer::Yes, Answer::Yes, Answer::No, Answer::No} << true
                                << QList<int>{0, 1, 2} << QList<int>{0, 1};
    QTest::newRow("second question No")
        << QList{Answer::Yes, Answer::No} << false << QList<int>{0, 1, 2} << QList<int>{0, 1};
    QTest::newRow("first question No")
        << QList{Answer::No} << false << QList<int>{0, 1, 2} << QList<int>{0, 1};
}

void TestPrivacyWindow::erasingAVisitorAsksTwiceThenOffersTheVisits() {
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, erased);
    QFETCH(QList<int>, left2013);
    QFETCH(QList<int>, left2014);
    ArchiveDesk d;
    // Card 2 is the record at index 1, with a neighbour on each side to show whether the erasing
    // strays beyond it.
    d.load(2);
    d.t.messages.answers.append(answers);
    press(d.form.get(), "btnCancellaVisitatore");

    const QStringList asked{
        "Si vuole cancellare dall'archivio la scheda n. 2 di Verdi Ugo?\n\r\n\rTutti i dati della "
        "scheda saranno cancellati e la cartella abbinata \"Visitatore_2\" sarà eliminata con i "
        "file che contiene.",
        "Attenzione: la cancellazione è definitiva e non potrà essere annullata.\n\r\n\r"
        "Confermare la cancellazione dei dati di Verdi Ugo?",
        "I dati personali cancellati non si possono recuperare se non da una copia di sicurezza "
        "fatta prima.\n\r\n\rSi vuole creare ora una copia di sicurezza degli archivi?",
        "La scheda di Verdi Ugo è stata cancellata.\n\r\n\rVisite di Verdi Ugo negli archivi "
        "delle visite (riconosciute dal cognome e dal nome): 3.\n\r\n\rSi vogliono "
        "anonimizzare anche queste visite?"};
    // Each answer goes with one question, so the number of answers tells how many must have been
    // asked: after Yes and No, just the first two texts.
    QCOMPARE(d.t.messages.asked, asked.mid(0, answers.size()));
    QCOMPARE(d.t.messages.shown,
             answers.size() == 4 && answers.last() == Answer::Yes
                 ? QList{Message::typed(MessageKind::Information, "Visite anonimizzate: 3.")}
                 : QList<Message>{});

    const QByteArray archive = readBytes(d.t.path("Visitatori.pro"));
    const int size = A::layout().size();
    // The card is zeroed in place and not cut out. The file keeps its length, and the card after
    // it keeps its number, on which the name of its folder depends.
    QCOMPARE(archive.size(), d.archive.size());
    QCOMPARE(recordAt(archive, 0, size).toByteArray(), recordAt(d.archive, 0, size).toByteArray());
    QCOMPARE(recordAt(archive, 2, size).toByteArray(), recordAt(d.archive, 2, size).toByteArray());
    QCOMPARE(recordAt(archive, 1, size).toByteArray(),
             erased ? QByteArray(size, '\0') : recordAt(d.archive, 1, size).toByteArray());
    // The linked folder goes together with the card, even though it holds a file; the folders of
    // the other two cards must survive.
    QCOMPARE(QFileInfo::exists(d.t.path("Visitatore_2")), !erased);
    QVERIFY(QFileInfo::exists(d.t.path("Visitatore_1/documento.pdf")));
    QVERIFY(QFileInfo::exists(d.t.path("Visitatore_3/documento.pdf")));
    QCOMPARE(naming(d.t.path("2013.vis")), left2013);
    QCOMPARE(naming(d.t.path("2014.vis")), left2014);

    // The form lets go of an erased card: it shows a new one.
    QCOMPARE(d.form->findChild<QLabel*>("lblPosizione")->text(),
             erased ? QString() : QStringLiteral("2"));
    QCOMPARE(d.form->findChild<QLineEdit*>("txtCognome")->text(),
             erased ? QString() : QStringLiteral("Verdi"));
}

void TestPrivacyWindow::theAccessReportPrintsTheCardAndEveryVisit() {
    ArchiveDesk d;
    d.load(1);
    // What is on screen but not saved is not what is held.
    typeText(d.form->findChild<QLineEdit*>("txtNome"), " Luigi");
    press(d.form.get(), "btnDatiPersona");
    QVERIFY(d.t.messages.shown.isEmpty());
    // One file is printed, and it must not be empty. Its text is then checked on the document that
    // the test printer recorded.
    QCOMPARE(d.t.printer.printed.size(), 1);
    QVERIFY(QFileInfo(d.t.printer.printed.first()).size() > 0);
    const PageDocument& report = d.t.printer.documents.last();
    QCOMPARE(report.title, QStringLiteral("Dati personali di Rossi Mario"));
    QStringList lines;
    // The report may run over several pages, so its lines are gathered from each of them in order.
    // Boxes with another name are passed over, as they do not carry the report's lines.
    for (qsizetype p = 0; p < report.pageCount(); ++p)
        for (const PageBox& box : report.page(p).boxes)
            if (box.name == u"txtRiepilogo")
                lines << box.text;
    // These eight lines are the heading, four filled fields, a blank, the number of visits and a
    // blank. The first visit's heading is therefore at index 8.
    QCOMPARE(lines.mid(0, 8), (QStringList{"ARCHIVIO ANAGRAFICO DEI VISITATORI - SCHEDA N. 1",
                                           "   Cognome:                           Rossi",
                                           "   Nome:                              Mario",
                                           "   Codice fiscale:                    RSSMRA80A01H501U",
                                           "   Tel. cellulare:                    3331234567", "",
                                           "VISITE REGISTRATE: 1", ""}));
    QCOMPARE(lines.at(8), QStringLiteral("Archivio delle visite 2014 - visita n. 1"));
    // Printing must not store the name typed on screen.
    QCOMPARE(readBytes(d.t.path("Visitatori.pro")), d.archive);
}

void TestPrivacyWindow::personRequestsNeedAStoredCard_data() {
    // One test serves both requests; a row pairs the button to press with the warning it must
    // give.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::newRow("access") << "btnDatiPersona"
                            << "Attenzione: i dati di un Visitatore possono essere stampati "
                               "soltanto dopo che la scheda è stata inserita in archivio.";
    QTest::newRow("erasure") << "btnCancellaVisitatore"
                             << "Attenzione: la cancellazione dei dati di un Visitatore può "
                                "avvenire soltanto per una scheda inserita in archivio.";
}

void TestPrivacyWindow::personRequestsNeedAStoredCard() {
    QFETCH(QString, button);
    QFETCH(QString, message);
    ArchiveDesk d;
    // No card has been loaded yet, so the form stands on one that is not in the archive, and the
    // request must be refused before anything is printed or written.
    press(d.form.get(), qPrintable(button));
    QCOMPARE(d.t.messages.shown, QList{Message::typed(MessageKind::Warning, message)});
    QVERIFY(d.t.printer.printed.isEmpty());
    QCOMPARE(readBytes(d.t.path("Visitatori.pro")), d.archive);

    // A card emptied earlier holds no one to report on or erase.
    d.t.messages.shown.clear();
    // The archive now holds a single card of zeros, so position 1 exists but names nobody. The
    // form is already open and has to take the card from the changed file when it is loaded.
    writeBytes(d.t.path("Visitatori.pro"), QByteArray(A::layout().size(), '\0'));
    d.load(1);
    press(d.form.get(), qPrintable(button));
    QCOMPARE(d.t.messages.shown,
             QList{Message::typed(MessageKind::Warning,
                                  "Attenzione: la scheda n. 1 è vuota: non contiene dati di alcun "
                                  "Visitatore.")});
    // The refusal comes before the first question, so not even the erasure asks for a
    // confirmation.
    QVERIFY(d.t.messages.asked.isEmpty());
}

// Widgets need a QApplication, which this macro creates before the tests run; the appless variant
// would not do here.
QTEST_MAIN(TestPrivacyWindow)
#include "TestPrivacyWindow.moc"
