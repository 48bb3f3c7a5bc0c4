// The quick exit field of the register's menu and of the list of those
// still inside.
#include "Fakes.h"
#include "PersonalVisits.h"
#include "register/core/TSchedaVisita.h"
#include "register/windows/QuickExitDesk.h"
#include "register/windows/TfrmMenuRegistro.h"
#include "register/windows/TfrmNonUsciti.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

// Fixes the entry date at 20/05/2014; without the last three arguments the visitor is still
// inside.
QByteArray visit(const QString& surname, const QString& name, const QString& out = {},
                 const QString& outTime = {}, const QString& by = {}) {
    return visitOf(surname, name, "20/05/2014", out, outTime, by);
}

// Rossi and Neri inside, Verdi out already, and an anonymised visit.
QByteArray year2014() {
    // The place in this file is the number in the code: QV-2014-000001 is the first record and
    // QV-2014-000004 the last. Position 2 has already left and position 3 has no name.
    return visit("Rossi", "Mario") + visit("Verdi", "Ugo", "20/05/2014", "11:30", "Bianchi Laura") +
           visit("", "") + visit("Neri", "Anna");
}

// Keep the order of the members: the desk and the menu are built on the services above them, and
// are destroyed before them.
struct Menu {
    TestServices t;
    RecordingRouter router;
    ExitDesk desk{t.services};
    // The callback does nothing, as these tests have no use for it.
    TfrmMenuRegistro menu{t.services, router, [](const QString&, const QString&) {}, &desk};

    Menu() {
        // The year's file must exist before a code is entered, or the desk would answer that the
        // year has no archive.
        writeBytes(t.path("2014.vis"), year2014());
        menu.present();
    }
    QLineEdit* field() const { return menu.findChild<QLineEdit*>("txtUscitaRapida"); }
    QString answer() const { return menu.findChild<QLabel*>("lblEsitoUscita")->text(); }
    void enter(const QString& typed) {
        field()->setFocus();
        // A refused code stays in the field, so it is cleared before the next one is typed.
        field()->clear();
        QTest::keyClicks(field(), typed);
        QTest::keyClick(field(), Qt::Key_Return);
    }
};

// Another scan comes in while the input box waits for the operator's name.
class AskedWhileScanning : public RecordingMessages {
public:
    // Runs once, inside the next call of input(), before that call has its answer.
    std::function<void()> whileAsked;
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& start) override {
        // The function is taken out of the member before it runs, so a second question asked from
        // inside the scan would not start it again.
        if (const auto scan = std::exchange(whileAsked, {}))
            scan();
        return RecordingMessages::input(parent, caption, prompt, start);
    }
};

} // namespace

class TestQuickExitField : public QObject {
    Q_OBJECT
private slots:
    void theFieldAnswersInOneLine_data();
    void theFieldAnswersInOneLine();
    void theOperatorIsAskedAtTheFirstCodeAndKept();
    void aCodeScannedWhileTheNameIsAskedWaitsForIt();
    void theListOfThoseInsideLosesTheLineOfAnExit();
};

// A successful exit gives an answer, no message and an empty field; a refusal gives a message, no
// answer, the typed text still in the field and an unchanged file.
void TestQuickExitField::theFieldAnswersInOneLine_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("left"); // the field afterwards
    QTest::addColumn<QByteArray>("file");

    QByteArray out = year2014();
    // One record is replaced by another of the same size, so the three behind it keep their
    // places. The expected exit, 20/05/2014 at 09:05, is what the test services' clock gives until
    // a test moves it.
    out.replace(0, F::layout().size(),
                visit("Rossi", "Mario", "20/05/2014", "09:05", "Portineria Est"));
    QTest::newRow("as printed") << "QV-2014-000001"
                                << "Uscita registrata: Rossi Mario, 09:05" << QString() << QString()
                                << out;
    // Small letters, blanks for dashes and missing zeros lead to the same visit as the printed
    // code.
    QTest::newRow("typed by hand")
        << "qv 2014 1"
        << "Uscita registrata: Rossi Mario, 09:05" << QString() << QString() << out;
    // The first exit stands: the message repeats its date, time and operator, and nothing is
    // overwritten.
    QTest::newRow("already out")
        << "QV-2014-000002" << QString()
        << "Attenzione: l'uscita di Verdi Ugo è già stata registrata il 20/05/2014 alle ore 11:30 "
           "da Bianchi Laura; non è stata cambiata."
        << "QV-2014-000002" << year2014();
    QTest::newRow("anonymised")
        << "QV-2014-000003" << QString()
        << "Attenzione: la visita del codice QV-2014-000003 non contiene più i dati del visitatore "
           "(è stata cancellata o anonimizzata): l'uscita non è stata registrata."
        << "QV-2014-000003" << year2014();
    QTest::newRow("a year with no file")
        << "QV-2013-000001" << QString()
        << "Attenzione: il codice QV-2013-000001 indica una visita dell'anno 2013, ma la cartella "
           "dei dati non contiene l'archivio delle visite di quell'anno."
        << "QV-2013-000001" << year2014();
    // The prefix may be left out. The message spells the code in full, while the field keeps what
    // was typed; position 5 lies beyond the 4 records of the file.
    QTest::newRow("past the end")
        << "2014-5" << QString()
        << "Attenzione: il codice QV-2014-000005 indica una scheda che l'archivio delle visite "
           "dell'anno 2014 non contiene (le schede sono 4)."
        << "2014-5" << year2014();
    // Text that cannot be read as a code is quoted as typed.
    QTest::newRow("not a code") << "Rossi" << QString()
                                << "Attenzione: \"Rossi\" non è il codice di una scheda di visita. "
                                   "Il codice è stampato su ogni copia della scheda, nella forma "
                                   "QV-anno-numero (per esempio QV-2026-000123)."
                                << "Rossi" << year2014();
}

void TestQuickExitField::theFieldAnswersInOneLine() {
    QFETCH(QString, typed);
    QFETCH(QString, answer);
    QFETCH(QString, message);
    QFETCH(QString, left);
    QFETCH(QByteArray, file);
    Menu m;
    // Queued for each row, refused codes included. The file must hold the name without the
    // surrounding blanks.
    m.t.messages.inputs.enqueue(QStringLiteral("  Portineria Est "));
    m.enter(typed);
    QCOMPARE(m.answer(), answer);
    QCOMPARE(m.t.messages.last().text, message);
    QCOMPARE(m.field()->text(), left);
    // A refused code stays selected: the next scan takes its place.
    QCOMPARE(m.field()->selectedText(), left);
    // Comparing the whole file also shows that no other record was touched.
    QCOMPARE(readBytes(m.t.path("2014.vis")), file);
    // Registering an exit here must not take the user to another window.
    QCOMPARE(m.router.shown, QList<Resident>());
}

void TestQuickExitField::theOperatorIsAskedAtTheFirstCodeAndKept() {
    Menu m;
    // The caption and the prompt, as the recording messages join them with a bar.
    const QString asked = QStringLiteral(
        "Uscita rapida|Nome dell'operatore che registra le uscite (sarà usato fino alla "
        "chiusura del programma):");
    // No name given: nothing written, nothing said, asked again next time.
    m.t.messages.inputs.enqueue(std::nullopt);
    m.enter("QV-2014-000001");
    QCOMPARE(readBytes(m.t.path("2014.vis")), year2014());
    QCOMPARE(m.t.messages.shown.size(), 0);
    QCOMPARE(m.field()->text(), QStringLiteral("QV-2014-000001"));

    // One character over the limit of 50. The refused name is not kept, so the next code asks
    // again.
    m.t.messages.inputs.enqueue(QString(51, u'x'));
    m.enter("QV-2014-000001");
    QCOMPARE(m.t.messages.last().text,
             QStringLiteral("Attenzione: il nome dell'operatore può contenere al massimo 50 "
                            "caratteri; l'uscita non è stata registrata."));
    QCOMPARE(readBytes(m.t.path("2014.vis")), year2014());

    m.t.messages.inputs.enqueue(QStringLiteral("Gialli Ada"));
    m.enter("QV-2014-000001");
    // The exit is recorded to the minute: 09:47:10 becomes 09:47.
    m.t.clock.time = QTime(9, 47, 10);
    // No further name is queued: this code must use the one given for the code before.
    m.enter("QV-2014-000004");
    // Four codes were entered but three questions asked: no name, a name too long, then one that
    // was accepted.
    QCOMPARE(m.t.messages.asked, QStringList({asked, asked, asked}));
    QCOMPARE(m.desk.exitOperator(), QStringLiteral("Gialli Ada"));
    QCOMPARE(m.answer(), QStringLiteral("Uscita registrata: Neri Anna, 09:47"));
    QByteArray out = year2014();
    out.replace(0, F::layout().size(),
                visit("Rossi", "Mario", "20/05/2014", "09:05", "Gialli Ada"));
    // Position 4 starts after three whole records.
    out.replace(3 * F::layout().size(), F::layout().size(),
                visit("Neri", "Anna", "20/05/2014", "09:47", "Gialli Ada"));
    QCOMPARE(readBytes(m.t.path("2014.vis")), out);
}

void TestQuickExitField::aCodeScannedWhileTheNameIsAskedWaitsForIt() {
    TestServices t;
    AskedWhileScanning messages;
    // Put in place before the desk is built, so its question goes to this box.
    t.services.messages = &messages;
    writeBytes(t.path("2014.vis"), year2014());
    ExitDesk desk(t.services);
    QStringList answers;
    connect(&desk, &ExitDesk::registered, [&](const QString& line) { answers << line; });
    // Calls back into the desk while the outer registerCode is still waiting for the name.
    messages.whileAsked = [&] { desk.registerCode(nullptr, "QV-2014-000004"); };
    messages.inputs.enqueue(QStringLiteral("Gialli Ada"));
    desk.registerCode(nullptr, "QV-2014-000001");
    // The second code must not open a question of its own.
    QCOMPARE(messages.asked.size(), 1);
    // The code that raised the question is answered first, then the one that came in meanwhile;
    // both carry the same operator.
    QCOMPARE(answers, QStringList({"Uscita registrata: Rossi Mario, 09:05",
                                   "Uscita registrata: Neri Anna, 09:05"}));
    QByteArray out = year2014();
    out.replace(0, F::layout().size(),
                visit("Rossi", "Mario", "20/05/2014", "09:05", "Gialli Ada"));
    out.replace(3 * F::layout().size(), F::layout().size(),
                visit("Neri", "Anna", "20/05/2014", "09:05", "Gialli Ada"));
    QCOMPARE(readBytes(t.path("2014.vis")), out);
}

void TestQuickExitField::theListOfThoseInsideLosesTheLineOfAnExit() {
    TestServices t;
    // In this file the visit still inside after the first is at position 3, not 4 as in
    // year2014().
    writeBytes(t.path("2014.vis"), visit("Rossi", "Mario") +
                                       visit("Verdi", "Ugo", "20/05/2014", "11:30", "Bianchi") +
                                       visit("Neri", "Anna"));
    ExitDesk desk(t.services);
    t.messages.inputs.enqueue(QStringLiteral("Portineria Est"));
    TfrmNonUsciti inside(t.services, nullptr, t.path("2014.vis"), {}, &desk);
    inside.show();
    // Takes the first word of each line, the surname, skipping empty parts between blanks.
    const auto lines = [&] {
        QStringList shown;
        for (int i = 0; i < int(inside.lines().size()); ++i)
            shown << inside.lines().at(i).section(u' ', 0, 0, QString::SectionSkipEmpty);
        return shown;
    };
    // Sorted by surname, not in file order, and without the visitor who has left.
    QCOMPARE(lines(), QStringList({"Neri", "Rossi"}));

    auto* field = inside.findChild<QLineEdit*>("txtUscitaRapida");
    field->setFocus();
    // The code goes by position in the file: this is the first record although it is the second
    // line shown.
    QTest::keyClicks(field, "QV-2014-000001");
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(lines(), QStringList({"Neri"}));
    QCOMPARE(inside.findChild<QLabel*>("lblEsitoUscita")->text(),
             QStringLiteral("Uscita registrata: Rossi Mario, 09:05"));
    QVERIFY(inside.isVisible()); // Return chose no line and pressed no button

    // An exit registered elsewhere at this desk (a scan) empties it too.
    desk.registerCode(&inside, "QV-2014-000003");
    // The window follows exits made directly at the desk, not just those typed in its own field.
    // The operator's name is kept from the first exit.
    QCOMPARE(lines(), QStringList());
}

// The tests create widgets, so they need a full GUI application.
QTEST_MAIN(TestQuickExitField)
#include "TestQuickExitField.moc"
