#include "Fakes.h"
#include "MarioRossi.h"
#include "app/Application.h"
#include "app/FirstPaint.h"
#include "app/TfrmAvvio.h"
#include "privacy/windows/TfrmPrivacy.h"
#include "register/core/TSchedaVisita.h"
#include "widgets/ScanCatcher.h"

#include "Scrambled.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

struct Run {
    TestServices t;
    int quits = 0;
    Application app{t.services, [this] { ++quits; }};

    ResidentWindow* w(Resident r) { return app.window(r); }
    QList<QString> visible() {
        QList<QString> names;
        for (int r = 0; r < 8; ++r)
            if (w(Resident(r))->isVisible())
                names.append(w(Resident(r))->objectName());
        return names;
    }
    void click(Resident r, const char* name) {
        QWidget* target = w(r)->findChild<QWidget*>(name);
        QVERIFY2(target, name);
        QTest::mouseClick(target, Qt::LeftButton);
    }
    // The run as an operator starts it: the login window, then the start menu.
    void startAndLogIn() {
        t.settings.values.insert("Accesso/Valore", scrambled("CORTILEMAGGESE"));
        app.start();
        w(Resident::Password)->findChild<QLineEdit*>("txtPassword")->setText(" cortileMaggese");
        click(Resident::Password, "cmdOK");
    }
};

} // namespace

class TestRouting : public QObject {
    Q_OBJECT
private slots:
    void residentWindowsAreCreatedInOrderAndStartAtTheMenu();
    void theLoginWindowIsMadeAloneAndTheOthersOnceItIsPainted();
    void esciBeforeTheOtherWindowsAreMadeEndsTheRun();
    void everyPictureOfAColumnLeadsToItsArea_data();
    void everyPictureOfAColumnLeadsToItsArea();
    void visitFormReturnsToTheStartMenuNotTheYearSelection();
    void aScanWhileTypingAVisitRegistersTheExitAndLeavesTheField();
    void aScanOverTheQuickExitIsToldOnItsLineAlone();
    void aHealthCardScannedAtTheVisitFormStartsTheCard_data();
    void aHealthCardScannedAtTheVisitFormStartsTheCard();
    void aHealthCardScannedAtTheArchiveFormTellsTheBirth_data();
    void aHealthCardScannedAtTheArchiveFormTellsTheBirth();
    void aHealthCardScannedAtTheMenuOrInASearch();
    void workAreasHandBackOnClose();
    void startMenuEndsTheProgram();
    void leavingMakesTheDaysBackupAndKeepsTheNewest();
    void aRetentionPeriodPassedIsProposedAfterTheLogin_data();
    void aRetentionPeriodPassedIsProposedAfterTheLogin();
    void siteStripOpensTheMakersSite();
    void theWindowsBelongToTheDesktopEntry();
    void iconsOpenTheirWindowsOverTheMenu_data();
    void iconsOpenTheirWindowsOverTheMenu();
    void theStartMenuWorksWithTheKeyboardAlone_data();
    void theStartMenuWorksWithTheKeyboardAlone();
    void aScreenReaderMeetsDecorationsAsPictures_data();
    void aScreenReaderMeetsDecorationsAsPictures();
};

void TestRouting::residentWindowsAreCreatedInOrderAndStartAtTheMenu() {
    Run run;
    const QStringList order{"TfrmPassword",    "TfrmAvvio",        "TfrmCambiaPassword",
                            "TfrmAnagrafica",  "TfrmRegistro",     "TfrmMenuRegistro",
                            "TfrmStatistiche", "TfrmMenuRiepilogo"};
    for (int r = 0; r < 8; ++r)
        QCOMPARE(run.w(Resident(r))->objectName(), order[r]);
    QVERIFY(run.visible().isEmpty());

    run.app.start();
    QCOMPARE(run.visible(), QList<QString>{"TfrmPassword"});
    run.w(Resident::Password)->hide();
    run.startAndLogIn();
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
    QVERIFY(run.w(Resident::Avvio)->isMaximized());
    QCOMPARE(run.w(Resident::Avvio)->windowTitle(), QStringLiteral(" Quarvenda"));
}

namespace {
QStringList residentWindowsMade() {
    QStringList names;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (qobject_cast<ResidentWindow*>(w))
            names << w->objectName();
    names.sort();
    return names;
}
} // namespace

// The login window shows before the others are made: they wait for its paint.
void TestRouting::theLoginWindowIsMadeAloneAndTheOthersOnceItIsPainted() {
    Run run;
    QCOMPARE(residentWindowsMade(), QStringList{"TfrmPassword"});
    int after = 0;
    const FirstPaint firstPaint(*qApp, [&] {
        ++after;
        run.app.createTheOthers();
    });
    run.app.start();
    QCOMPARE(after, 0);
    QTRY_COMPARE(after, 1);
    QCOMPARE(residentWindowsMade(),
             QStringList({"TfrmAnagrafica", "TfrmAvvio", "TfrmCambiaPassword", "TfrmMenuRegistro",
                          "TfrmMenuRiepilogo", "TfrmPassword", "TfrmRegistro", "TfrmStatistiche"}));
    run.w(Resident::Password)->repaint();
    QCoreApplication::processEvents();
    QCOMPARE(after, 1); // once
    QCOMPARE(run.visible(), QList<QString>{"TfrmPassword"});
}

void TestRouting::esciBeforeTheOtherWindowsAreMadeEndsTheRun() {
    Run run;
    run.app.start();
    run.click(Resident::Password, "cmdEsci");
    QCOMPARE(run.quits, 1);
    QCOMPARE(residentWindowsMade(), QStringList{"TfrmPassword"});
    QVERIFY(!run.w(Resident::Password)->isVisible());
}

void TestRouting::everyPictureOfAColumnLeadsToItsArea_data() {
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("area");
    for (const char* column : {"Anagrafica", "Registro", "Riepilogo"}) {
        const QString area = QString::fromLatin1(column) == u"Anagrafica" ? "TfrmAnagrafica"
                             : QString::fromLatin1(column) == u"Registro" ? "TfrmMenuRegistro"
                                                                          : "TfrmMenuRiepilogo";
        for (const char* prefix : {"img", "btn", "inf"}) {
            const QString picture = QString::fromLatin1(prefix) + QString::fromLatin1(column);
            QTest::newRow(qPrintable(picture)) << picture << area;
        }
    }
}

void TestRouting::everyPictureOfAColumnLeadsToItsArea() {
    QFETCH(QString, picture);
    QFETCH(QString, area);
    Run run;
    run.startAndLogIn();
    run.click(Resident::Avvio, picture.toLatin1());
    QCOMPARE(run.visible(), QList<QString>{area});
}

void TestRouting::visitFormReturnsToTheStartMenuNotTheYearSelection() {
    Run run;
    run.startAndLogIn();
    run.click(Resident::Avvio, "btnRegistro");
    run.click(Resident::MenuRegistro, "btnApriFatture");
    QCOMPARE(run.visible(), QList<QString>{"TfrmRegistro"});
    auto* form = run.w(Resident::Registro);
    QCOMPARE(form->windowTitle(), QStringLiteral(" Quarvenda - Archivio Visite anno 2014"));
    QCOMPARE(form->findChild<QLabel*>("lblFile")->text(), run.t.path("2014.vis"));

    form->findChild<QLineEdit*>("txtCognome")->setText("Rossi");
    run.click(Resident::Registro, "btnEsci");
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});

    // Back again: a blank card, and the window's own close control also leads home.
    run.click(Resident::Avvio, "imgRegistro");
    run.click(Resident::MenuRegistro, "btnApriFatture");
    QCOMPARE(form->findChild<QLineEdit*>("txtCognome")->text(), QString());
    form->close();
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});

    run.click(Resident::Avvio, "infRegistro");
    run.click(Resident::MenuRegistro, "imgEsci");
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
    QCOMPARE(run.quits, 0);
}

namespace {
class ScriptedKeyTimes : public KeyTimes {
public:
    qint64 now = 1000;
    qint64 at(const QKeyEvent&) const override { return now; }
};

// Keys typed into `into`, `gap` milliseconds apart.
void typeKeys(QWidget* into, ScriptedKeyTimes& times, const QString& keys, int gap) {
    for (const QChar c : keys) {
        times.now += gap;
        if (c.isUpper())
            QTest::keyPress(into, Qt::Key_Shift);
        QTest::keyClick(into, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
        if (c.isUpper())
            QTest::keyRelease(into, Qt::Key_Shift, Qt::ShiftModifier);
    }
}
// A desk whose scans are caught, logged in, at the register's menu; one
// visit of 2014 is still inside.
struct ScanDesk {
    ScriptedKeyTimes times; // outlives the catcher that reads it
    Run run;
    TSchedaVisita inside;
    ScanDesk() {
        inside.setText(TSchedaVisita::DataEnt, "20/05/2014");
        inside.setText(TSchedaVisita::OraEnt, "08:40");
        inside.setText(TSchedaVisita::Cognome, "Verdi");
        inside.setText(TSchedaVisita::Nome, "Ugo");
        writeBytes(run.t.path("2014.vis"), inside.bytes());
        run.app.catchScans(times);
        run.startAndLogIn();
        run.click(Resident::Avvio, "btnRegistro");
    }
};
} // namespace

void TestRouting::aScanWhileTypingAVisitRegistersTheExitAndLeavesTheField() {
    ScanDesk d;
    auto& [times, run, inside] = d;
    run.click(Resident::MenuRegistro, "btnApriFatture");
    auto* form = run.w(Resident::Registro);
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto* surname = form->findChild<QLineEdit*>("txtCognome");
    surname->setFocus();
    const auto type = [&](const QString& keys, int gap) { typeKeys(surname, times, keys, gap); };
    type("Ros", 250);
    run.t.messages.inputs.enqueue(QStringLiteral("Portineria"));
    type("QV-2014-000001", 6);
    times.now += 6;
    QTest::keyClick(surname, Qt::Key_Return);
    QCoreApplication::processEvents();
    // Told over the foot of the form, which keeps the focus.
    const auto* notice = form->findChild<QLabel*>("lblAvviso");
    QVERIFY(notice);
    QCOMPARE(notice->text(), QStringLiteral("Uscita registrata: Verdi Ugo, 09:05"));
    QCOMPARE(notice->focusPolicy(), Qt::NoFocus);

    QCOMPARE(surname->text(), QStringLiteral("Ros"));
    QCOMPARE(surname->cursorPosition(), 3);
    QCOMPARE(QApplication::focusWidget(), surname);
    QCOMPARE(run.t.messages.asked.size(), 1);
    inside.setText(TSchedaVisita::DataUsc, "20/05/2014");
    inside.setText(TSchedaVisita::OraUsc, "09:05");
    inside.setText(TSchedaVisita::OperatoreUsc, "Portineria");
    QCOMPARE(readBytes(run.t.path("2014.vis")), inside.bytes());
    QCOMPARE(run.visible(), QList<QString>{"TfrmRegistro"});

    // The same keys typed by a person land in the field.
    type("QV-2014-000001", 160);
    times.now += 160;
    QTest::keyClick(surname, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(surname->text(), QStringLiteral("RosQV-2014-000001"));
    QCOMPARE(run.t.messages.shown.size(), 0);
    QCOMPARE(readBytes(run.t.path("2014.vis")), inside.bytes());
}

void TestRouting::aScanOverTheQuickExitIsToldOnItsLineAlone() {
    ScanDesk d;
    auto& [times, run, inside] = d;
    auto* menu = run.w(Resident::MenuRegistro);
    QApplication::setActiveWindow(menu);
    QVERIFY(QTest::qWaitForWindowActive(menu));
    auto* year = menu->findChild<QLineEdit*>("txtAnnoFatture");
    year->setFocus();
    run.t.messages.inputs.enqueue(QStringLiteral("Portineria"));
    typeKeys(year, times, "QV-2014-000001", 6);
    times.now += 6;
    QTest::keyClick(year, Qt::Key_Return);
    QCoreApplication::processEvents();
    QCOMPARE(menu->findChild<QLabel*>("lblEsitoUscita")->text(),
             QStringLiteral("Uscita registrata: Verdi Ugo, 09:05"));
    QVERIFY(!menu->findChild<QLabel*>("lblAvviso"));
}

namespace {
// Mario Rossi's card in the archive, and his visit of the day.
void fileMarioRossi(const TestServices& t) {
    writeBytes(t.path("Visitatori.pro"), marioRossiCard());
    TSchedaVisita visit;
    visit.setText(TSchedaVisita::DataEnt, "20/05/2014");
    visit.setText(TSchedaVisita::Cognome, "Rossi");
    visit.setText(TSchedaVisita::CodFisc, "RSSMRA80A01H501U");
    writeBytes(t.path("2014.vis"), readBytes(t.path("2014.vis")) + visit.bytes());
}

// A scanner's keys and its Return, `gap` ms apart, into the focused control.
void scan(ScriptedKeyTimes& times, const QString& keys, int gap) {
    typeKeys(QApplication::focusWidget(), times, keys, gap);
    times.now += gap;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCoreApplication::processEvents();
}
} // namespace

void TestRouting::aHealthCardScannedAtTheVisitFormStartsTheCard_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("gap");
    QTest::addColumn<QStringList>("card"); // Cognome CodFisc TipoDoc Motivo
    QTest::newRow("a card of the archive")
        << "RSSMRA80A01H501U" << 5 << QStringList{"Rossi", "RSSMRA80A01H501U", "Patente", ""};
    QTest::newRow("a scanner set for small letters")
        << "rssmra80a01h501u" << 5 << QStringList{"Rossi", "RSSMRA80A01H501U", "Patente", ""};
    QTest::newRow("issued twice, not in the archive")
        << "RSSMRA80A01H50MM" << 5 << QStringList{"", "RSSMRA80A01H50MM", "", ""};
    QTest::newRow("a wrong check letter is typing")
        << "RSSMRA80A01H501V" << 5 << QStringList{"", "", "", "RSSMRA80A01H501V"};
    QTest::newRow("the same keys typed by a person")
        << "RSSMRA80A01H501U" << 180 << QStringList{"", "", "", "RSSMRA80A01H501U"};
}

void TestRouting::aHealthCardScannedAtTheVisitFormStartsTheCard() {
    QFETCH(QString, keys);
    QFETCH(int, gap);
    QFETCH(QStringList, card);
    ScanDesk d;
    auto& [times, run, inside] = d;
    fileMarioRossi(run.t);
    run.click(Resident::MenuRegistro, "btnApriFatture");
    auto* form = run.w(Resident::Registro);
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto edit = [form](const char* f) {
        return form->findChild<QLineEdit*>(QStringLiteral("txt") + f);
    };
    edit("Motivo")->setFocus();
    scan(times, keys, gap);
    QCOMPARE((QStringList{edit("Cognome")->text(), edit("CodFisc")->text(), edit("TipoDoc")->text(),
                          edit("Motivo")->text()}),
             card);
    QCOMPARE(run.t.messages.asked.size(), 0);
    if (!card[1].isEmpty()) {
        QCOMPARE(edit("DataEnt")->text(), QStringLiteral("20/05/2014"));
        QCOMPARE(QApplication::focusWidget(), card[0].isEmpty() ? edit("Cognome") : edit("Motivo"));
    }
}

void TestRouting::aHealthCardScannedAtTheArchiveFormTellsTheBirth_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("sex");
    QTest::addColumn<QString>("born");
    // The desk's clock reads 20 May 2014.
    QTest::newRow("born in 2012") << "VRDGPP12R10B293O"
                                  << "M"
                                  << "10/10/2012";
    QTest::newRow("born in 1930, not 2030") << "BNCGNN30T59L219M"
                                            << "F"
                                            << "19/12/1930";
}

void TestRouting::aHealthCardScannedAtTheArchiveFormTellsTheBirth() {
    QFETCH(QString, keys);
    QFETCH(QString, sex);
    QFETCH(QString, born);
    ScriptedKeyTimes times;
    Run run;
    run.app.catchScans(times);
    run.startAndLogIn();
    run.click(Resident::Avvio, "btnAnagrafica");
    auto* form = run.w(Resident::Anagrafica);
    QApplication::setActiveWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto edit = [form](const char* f) {
        return form->findChild<QLineEdit*>(QStringLiteral("txt") + f);
    };
    scan(times, keys, 4);
    QCOMPARE(edit("CodFisc")->text(), keys);
    QCOMPARE(edit("Sesso")->text(), sex);
    QCOMPARE(edit("DataNasc")->text(), born);
    QCOMPARE(edit("Cognome")->text(), QString());
    QCOMPARE(QApplication::focusWidget(), edit("Cognome"));
}

void TestRouting::aHealthCardScannedAtTheMenuOrInASearch() {
    ScanDesk d;
    auto& [times, run, inside] = d;
    fileMarioRossi(run.t);
    auto* menu = run.w(Resident::MenuRegistro);
    QApplication::setActiveWindow(menu);
    QVERIFY(QTest::qWaitForWindowActive(menu));
    menu->findChild<QLineEdit*>("txtAnnoFatture")->setFocus();
    scan(times, "RSSMRA80A01H501U", 5);
    QCOMPARE(run.visible(), QList<QString>{"TfrmRegistro"});
    auto* form = run.w(Resident::Registro);
    QCOMPARE(form->windowTitle(), QStringLiteral(" Quarvenda - Archivio Visite anno 2014"));
    QCOMPARE(form->findChild<QLineEdit*>("txtCognome")->text(), QStringLiteral("Rossi"));

    // In the visit search the code fills its filter and searches.
    QString filter, found, surname;
    onNextModal([&](QWidget* search) {
        QApplication::setActiveWindow(search);
        search->findChild<QLineEdit*>("txtCognome")->setText("Verdi");
        search->findChild<QLineEdit*>("txtCognome")->setFocus();
        scan(times, "RSSMRA80A01H501U", 5);
        filter = search->findChild<QLineEdit*>("txtCodFisc")->text();
        found = search->findChild<QLabel*>("lblTrovate")->text();
        surname = search->findChild<QLineEdit*>("txtCognome")->text();
        qobject_cast<QDialog*>(search)->reject();
    });
    QTest::mouseClick(form->findChild<QWidget*>("btnTrova"), Qt::LeftButton);
    QCOMPARE(filter, QStringLiteral("RSSMRA80A01H501U"));
    QCOMPARE(found, QStringLiteral("Il presente riepilogo contiene 1 schede."));
    QCOMPARE(surname, QString());
}

void TestRouting::workAreasHandBackOnClose() {
    Run run;
    run.startAndLogIn();
    for (auto [picture, area, exit] :
         {std::tuple{"btnAnagrafica", Resident::Anagrafica, "cmdEsci"},
          std::tuple{"btnRiepilogo", Resident::MenuRiepilogo, "btnEsci"}}) {
        run.click(Resident::Avvio, picture);
        run.click(area, exit);
        QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
    }
    run.click(Resident::Avvio, "btnRegistro");
    run.click(Resident::MenuRegistro, "btnApriRiepStats");
    QCOMPARE(run.visible(), QList<QString>{"TfrmStatistiche"});
    run.click(Resident::Statistiche, "imgEsci");
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
}

void TestRouting::startMenuEndsTheProgram() {
    {
        Run run;
        run.startAndLogIn();
        run.click(Resident::Avvio, "imgEsci");
        QCOMPARE(run.quits, 1);
        QVERIFY(run.visible().isEmpty());
    }
    {
        Run run;
        run.startAndLogIn();
        run.w(Resident::Avvio)->close();
        QCOMPARE(run.quits, 1);
    }
}

void TestRouting::leavingMakesTheDaysBackupAndKeepsTheNewest() {
    TempFolder backups;
    for (const char* old :
         {"Quarvenda copia 2014-05-17 18.00.00.zip", "Quarvenda copia 2014-05-18 18.00.00.zip",
          "Quarvenda copia 2014-05-19 18.00.00.zip"})
        writeBytes(backups.path(old), "vecchia");
    writeBytes(backups.path("altro.zip"), "non nostra");
    {
        Run run;
        writeBytes(run.t.path("2014.vis"), QByteArray(792, '\0'));
        run.t.settings.values.insert("Copia di sicurezza/Cartella", backups.root());
        run.t.settings.values.insert("Copia di sicurezza/Conserva", "2");
        run.startAndLogIn();
        run.click(Resident::Avvio, "imgEsci");
        QCOMPARE(run.quits, 1);
        QCOMPARE(run.t.settings.values.value("Copia di sicurezza/Ultima"),
                 QStringLiteral("2014-05-20"));
        QCOMPARE(QDir(backups.root()).entryList(QDir::Files, QDir::Name),
                 (QStringList{"Quarvenda copia 2014-05-19 18.00.00.zip",
                              "Quarvenda copia 2014-05-20 09.05.30.zip", "altro.zip"}));
        QVERIFY(run.t.messages.shown.isEmpty());

        // Once a day: leaving again the same day makes none.
        run.t.clock.time = QTime(17, 0, 0);
        run.startAndLogIn();
        run.click(Resident::Avvio, "imgEsci");
        QCOMPARE(QDir(backups.root()).entryList(QDir::Files).size(), 3);
    }
    {
        // A folder that cannot be reached is told, and the program ends all the same.
        Run run;
        run.t.settings.values.insert("Copia di sicurezza/Cartella", backups.path("altro.zip"));
        run.startAndLogIn();
        run.click(Resident::Avvio, "imgEsci");
        QCOMPARE(run.quits, 1);
        QCOMPARE(run.t.messages.last(),
                 Message::typed(MessageKind::Warning,
                                "Attenzione: la copia di sicurezza automatica di oggi non è stata "
                                "creata.\n\r\n\rAccertarsi che la cartella \"" +
                                    backups.path("altro.zip") +
                                    "\" sia raggiungibile e scrivibile, oppure crearne una dalla "
                                    "finestra Copia di sicurezza e verifica archivi."));
        QVERIFY(!run.t.settings.values.contains("Copia di sicurezza/Ultima"));
    }
}

void TestRouting::aRetentionPeriodPassedIsProposedAfterTheLogin_data() {
    QTest::addColumn<QString>("months"); // none: not set
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("undated"); // one more visit, entered on "31/04/2013"
    QTest::newRow("not set") << QString() << QList<Answer>{} << false << false;
    QTest::newRow("without limit") << "0" << QList<Answer>{} << false << false;
    QTest::newRow("none older") << "24" << QList<Answer>{} << false << false;
    QTest::newRow("answered No") << "12" << QList{Answer::No} << true << false;
    QTest::newRow("answered Yes") << "12" << QList{Answer::Yes} << true << false;
    QTest::newRow("one with no real date too") << "12" << QList{Answer::Yes} << true << true;
}

void TestRouting::aRetentionPeriodPassedIsProposedAfterTheLogin() {
    QFETCH(QString, months);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, asked);
    QFETCH(bool, undated);
    Run run;
    // Today is 20/05/2014: twelve months keep what came from 20/05/2013 on.
    TSchedaVisita old;
    old.setText(TSchedaVisita::DataEnt, "19/05/2013");
    old.setText(TSchedaVisita::Cognome, "Rossi");
    TSchedaVisita kept = old;
    kept.setText(TSchedaVisita::DataEnt, "20/05/2013");
    TSchedaVisita noDay = old;
    noDay.setText(TSchedaVisita::DataEnt, "31/04/2013");
    const QByteArray year = old.bytes() + kept.bytes() + (undated ? noDay.bytes() : QByteArray());
    writeBytes(run.t.path("2013.vis"), year);
    if (!months.isNull())
        run.t.settings.values.insert("Protezione dati/Conserva mesi", months);
    run.t.messages.answers.append(answers);
    QString shown, day;
    QStringList lines;
    if (!answers.isEmpty() && answers.first() == Answer::Yes)
        onNextModal([&](QWidget* modal) {
            shown = modal->objectName();
            day = modal->findChild<QLineEdit*>("txtData")->text();
            lines = qobject_cast<TfrmPrivacy*>(modal)->lines();
            qobject_cast<QDialog*>(modal)->reject();
        });
    run.startAndLogIn();

    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
    QCOMPARE(run.t.messages.asked,
             asked ? QStringList{QStringLiteral(
                                     "Visite registrate prima del 20/05/2013 che conservano "
                                     "ancora i dati personali dei Visitatori oltre il periodo di "
                                     "conservazione stabilito: 1.%1\n\r\n\rSi vuole aprire la "
                                     "finestra Protezione dei dati personali per anonimizzarle?")
                                     .arg(undated ? "\n\r\n\rVisite con i dati personali e una "
                                                    "data d'ingresso non valida, che nessun "
                                                    "periodo di conservazione raggiunge: 1."
                                                  : "")}
                   : QStringList{});
    // Nothing changes without the window's own confirmation.
    QCOMPARE(readBytes(run.t.path("2013.vis")), year);
    if (!answers.isEmpty() && answers.first() == Answer::Yes) {
        QCOMPARE(shown, QStringLiteral("TfrmPrivacy"));
        QCOMPARE(day, QStringLiteral("20/05/2013"));
        QStringList expected{"Visite registrate prima del 20/05/2013 con i dati della persona:",
                             "   2013.vis      1 visita", "   Totale        1 visita"};
        if (undated)
            expected << "Visite con i dati della persona e una data d'ingresso non valida:"
                     << "   2013.vis      1 visita";
        QCOMPARE(lines, expected);
    }
}

// Docks and task switchers group the windows under the entry and show the logo.
void TestRouting::theWindowsBelongToTheDesktopEntry() {
    presentToDesktop(*qApp);
    giveWindowsTheLogo(*qApp);
    Run run;
    run.startAndLogIn();
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("it.quarvenda.Quarvenda"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Quarvenda"));
    const QImage logo = QIcon(":/pictures/logo.svg").pixmap(32, 32).toImage();
    QVERIFY(!logo.isNull());
    QCOMPARE(run.w(Resident::Avvio)->windowIcon().pixmap(32, 32).toImage(), logo);
}

void TestRouting::siteStripOpensTheMakersSite() {
    Run run;
    run.startAndLogIn();
    run.click(Resident::Avvio, "imgSito");
    QCOMPARE(run.t.opener.opened, QStringList{kMakerSite});
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
}

void TestRouting::iconsOpenTheirWindowsOverTheMenu_data() {
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("opened"); // what the window's link hands to the open service
    QTest::newRow("information")
        << "imgInfo"
        << "TfrmInfo"
        << "mailto:info@quarvenda.it?subject=Software Quarvenda&body=Salve, "
           "desidererei avere le seguenti informazioni sul software in "
           "oggetto:";
    QTest::newRow("credits") << "imgCopyright"
                             << "TfrmSplash"
                             << "https://www.quarvenda.it";
    QTest::newRow("help") << "imgGuida"
                          << "TfrmGuida"
                          << "";
    QTest::newRow("backup") << "imgCopia"
                            << "TfrmBackup"
                            << "";
    QTest::newRow("privacy") << "imgPrivacy"
                             << "TfrmPrivacy"
                             << "";
}

void TestRouting::iconsOpenTheirWindowsOverTheMenu() {
    QFETCH(QString, icon);
    QFETCH(QString, window);
    QFETCH(QString, opened);
    Run run;
    run.startAndLogIn();
    QString shown, title, text, dataFolder, logPlace;
    onNextModal([&](QWidget* modal) {
        shown = modal->objectName();
        if (auto* data = modal->findChild<QLabel*>("lblCartellaDati"))
            dataFolder = data->text();
        if (auto* log = modal->findChild<QLabel*>("lblRegistroErrori"))
            logPlace = log->text();
        if (auto* heading = modal->findChild<QLabel*>("lblTitolo"))
            title = heading->text();
        if (auto* body = modal->findChild<QPlainTextEdit*>("txtGuida"))
            text = body->toPlainText();
        if (!opened.isEmpty())
            QTest::mouseClick(modal->findChild<QWidget*>("lnkWeb"), Qt::LeftButton);
        qobject_cast<QDialog*>(modal)->reject();
    });
    run.click(Resident::Avvio, icon.toLatin1());
    QCOMPARE(shown, window);
    if (window == u"TfrmGuida") {
        QCOMPARE(title, QStringLiteral("Uno sguardo a Quarvenda."));
        QVERIFY(text.startsWith(QStringLiteral("Quarvenda registra i Visitatori di una "
                                               "reception al loro arrivo e alla loro partenza")));
        // The password, then the closing paragraph on ease of use.
        QVERIFY(text.endsWith(QStringLiteral(
            "L'accesso al programma è protetto da una password, che si può cambiare in qualsiasi "
            "momento con il pulsante Cambia Password della finestra di accesso; la password "
            "viene conservata cifrata nella cartella del programma. Per il primo accesso dopo "
            "l'installazione si usa la password \"cortilemaggese\" (scritta senza le "
            "virgolette).\n\nOgni finestra è pensata per essere usata in modo semplice e "
            "immediato: i pulsanti mostrano una breve descrizione nella barra in basso e il "
            "tasto Invio porta da un campo al successivo.")));
    }
    // The information window tells where this desk keeps its data.
    QCOMPARE(dataFolder,
             window == u"TfrmInfo" ? "Cartella dei dati:\n" + run.t.folder.root() : QString());
    // ...and where its failures are written, to send when calling for help.
    QCOMPARE(logPlace, window == u"TfrmInfo" ? "Registro degli errori:\n" + run.t.folder.root() +
                                                   "/stato/quarvenda.log"
                                             : QString());
    QCOMPARE(run.t.opener.opened, opened.isEmpty() ? QStringList() : QStringList{opened});
    QCOMPARE(run.visible(), QList<QString>{"TfrmAvvio"});
}

void TestRouting::theStartMenuWorksWithTheKeyboardAlone_data() {
    QTest::addColumn<int>("tabs"); // from the first stop
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("area");
    QTest::newRow("archive with Return") << 0 << int(Qt::Key_Return) << int(Resident::Anagrafica);
    QTest::newRow("register with Space") << 1 << int(Qt::Key_Space) << int(Resident::MenuRegistro);
    QTest::newRow("summaries with Enter")
        << 2 << int(Qt::Key_Enter) << int(Resident::MenuRiepilogo);
}

void TestRouting::theStartMenuWorksWithTheKeyboardAlone() {
    QFETCH(int, tabs);
    QFETCH(int, key);
    QFETCH(int, area);
    Run run;
    run.startAndLogIn();
    QWidget* menu = run.w(Resident::Avvio);
    menu->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(menu));
    // The stops of Tab: the three areas' buttons, the four corner icons, the
    // backup and privacy icons above the lower ones, and the site.
    const QStringList stops{"btnAnagrafica", "btnRegistro",  "btnRiepilogo", "imgInfo",
                            "imgGuida",      "imgCopyright", "imgEsci",      "imgCopia",
                            "imgPrivacy",    "imgSito"};
    QStringList reached;
    QWidget* first = menu->findChild<QWidget*>("btnAnagrafica");
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < stops.size(); ++i) {
        reached.append(QApplication::focusWidget()->objectName());
        QVERIFY2(!QApplication::focusWidget()->accessibleName().isEmpty(),
                 qPrintable(reached.last()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(reached, stops);
    QCOMPARE(first->accessibleName(), QStringLiteral("Archivio Anagrafico"));
    first->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < tabs; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key));
    QTRY_COMPARE(run.visible(), QList<QString>{run.w(Resident(area))->objectName()});
}

void TestRouting::aScreenReaderMeetsDecorationsAsPictures_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("role");
    QTest::addColumn<bool>("focus");
    const auto button = int(QAccessible::Button);
    const auto label = int(QAccessible::StaticText);
    QTest::newRow("start menu title") << int(Resident::Avvio) << "imgTitolo" << label << false;
    QTest::newRow("start menu subtitle")
        << int(Resident::Avvio) << "imgSottotitolo" << label << false;
    QTest::newRow("visit form banner") << int(Resident::Registro) << "imgTitolo" << label << false;
    QTest::newRow("year selection banner")
        << int(Resident::MenuRegistro) << "imgTitolo" << label << false;
    QTest::newRow("start menu exit") << int(Resident::Avvio) << "imgEsci" << button << true;
    QTest::newRow("a column's photo") << int(Resident::Avvio) << "imgRegistro" << button << false;
}

void TestRouting::aScreenReaderMeetsDecorationsAsPictures() {
    QFETCH(int, window);
    QFETCH(QString, picture);
    QFETCH(int, role);
    QFETCH(bool, focus);
    Run run;
    auto* shown = run.w(Resident(window))->findChild<QWidget*>(picture);
    QVERIFY(shown);
    QAccessibleInterface* said = QAccessible::queryAccessibleInterface(shown);
    QVERIFY(said);
    QCOMPARE(int(said->role()), role);
    QCOMPARE(bool(shown->focusPolicy() & Qt::TabFocus), focus);
}

QTEST_MAIN(TestRouting)
#include "TestRouting.moc"
