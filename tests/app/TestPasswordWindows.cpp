#include "Fakes.h"
#include "app/TfrmCambiaPassword.h"
#include "app/TfrmPassword.h"
#include "app/core/AccessPassword.h"
#include "common/IniFile.h"

#include "Scrambled.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

const Message kWrong = Message::typed(MessageKind::Warning, "Attenzione: password errata.");

struct Desk {
    TestServices t;
    RecordingRouter router;
    TfrmPassword login{t.services, router, "cortilemaggese"};
    TfrmCambiaPassword change{t.services, router};

    explicit Desk(const QString& stored = scrambled("CORTILEMAGGESE")) {
        if (!stored.isNull())
            t.settings.values.insert("Accesso/Valore", stored);
    }
    QLineEdit* edit(QWidget& w, const char* name) { return w.findChild<QLineEdit*>(name); }
    QPushButton* button(QWidget& w, const char* name) { return w.findChild<QPushButton*>(name); }
    void logIn(const QString& typed) {
        login.present();
        edit(login, "txtPassword")->setText(typed);
        QTest::mouseClick(button(login, "cmdOK"), Qt::LeftButton);
    }
    void changeTo(const QString& old, const QString& fresh, const QString& again) {
        change.present();
        edit(change, "txtPasswordOld")->setText(old);
        edit(change, "txtPasswordNew")->setText(fresh);
        edit(change, "txtConferma")->setText(again);
        QTest::mouseClick(button(change, "cmdOK"), Qt::LeftButton);
    }
};

} // namespace

class TestPasswordWindows : public QObject {
    Q_OBJECT
private slots:
    void loginWindowAsItOpens();
    void loginAcceptsTheStoredPasswordInAnyCase();
    void aWrongPasswordIsEmptiedAndRefocused();
    void returnLogsInOnlyWithSomethingTyped();
    void missingOrUnreadableSettings();
    void changeNeedsAllThreeAndCyclesOnReturn();
    void changeRefusals_data();
    void changeRefusals();
    void aChangeWorksAtTheVeryNextLogin();
    void aChangeKeepsTheRestOfTheSettingsFile();
    void aSettingsFileWithMixedLineEndsLogsIn();
    void aFailedWriteKeepsTheOldPassword();
    void exitsGoWhereTheyShould();
};

void TestPasswordWindows::loginWindowAsItOpens() {
    Desk d;
    d.login.present();
    QCOMPARE(d.login.windowTitle(), QStringLiteral("Quarvenda - Autenticazione"));
    QVERIFY(!d.login.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(d.login.findChild<QLabel*>("lblAvviso4")->text(),
             QStringLiteral("usare la password \"cortilemaggese\" (senza le virgolette)."));
    QCOMPARE(d.login.findChild<QLabel*>("lblIstruzioni")->text(),
             QStringLiteral("Immettere la password e premere OK."));
    QLineEdit* pw = d.edit(d.login, "txtPassword");
    QCOMPARE(pw->echoMode(), QLineEdit::Password);
    QCOMPARE(d.login.focusWidget(), pw);
    QVERIFY(!d.button(d.login, "cmdOK")->isEnabled());
    pw->setText("   ");
    QVERIFY(!d.button(d.login, "cmdOK")->isEnabled());
    pw->setText(" x");
    QVERIFY(d.button(d.login, "cmdOK")->isEnabled());
}

void TestPasswordWindows::loginAcceptsTheStoredPasswordInAnyCase() {
    Desk d;
    d.logIn("  CortileMaggese ");
    QCOMPARE(d.router.shown, QList{Resident::Avvio});
    QVERIFY(!d.login.isVisible());
    QVERIFY(d.t.messages.shown.isEmpty());
}

void TestPasswordWindows::aWrongPasswordIsEmptiedAndRefocused() {
    Desk d;
    d.logIn("cortilemaggesè");
    QCOMPARE(d.t.messages.shown, QList{kWrong});
    QCOMPARE(d.edit(d.login, "txtPassword")->text(), QString());
    QCOMPARE(d.login.focusWidget(), d.edit(d.login, "txtPassword"));
    QVERIFY(d.router.shown.isEmpty());
    QVERIFY(d.login.isVisible());
}

void TestPasswordWindows::returnLogsInOnlyWithSomethingTyped() {
    Desk d;
    d.login.present();
    QLineEdit* pw = d.edit(d.login, "txtPassword");
    pw->setText("  ");
    QTest::keyClick(pw, Qt::Key_Return);
    QVERIFY(d.t.messages.shown.isEmpty());
    QVERIFY(d.router.shown.isEmpty());
    pw->setText("cortilemaggese");
    QTest::keyClick(pw, Qt::Key_Return);
    QCOMPARE(d.router.shown, QList{Resident::Avvio});
}

void TestPasswordWindows::missingOrUnreadableSettings() {
    Desk none{QString()};
    none.logIn("cortilemaggese");
    QCOMPARE(none.t.messages.shown, QList{kWrong});

    Desk damaged{"41G2"};
    damaged.logIn("cortilemaggese");
    QCOMPARE(damaged.t.messages.shown,
             QList{Message::plain("Attenzione: si è verificato un errore durante la procedura di "
                                  "lettura della password. Si consiglia di reinstallare il "
                                  "software.")});
    QCOMPARE(damaged.edit(damaged.login, "txtPassword")->text(), QStringLiteral("cortilemaggese"));
}

void TestPasswordWindows::changeNeedsAllThreeAndCyclesOnReturn() {
    Desk d;
    d.change.present();
    QCOMPARE(d.change.windowTitle(), QStringLiteral(" Modifica Password"));
    QPushButton* ok = d.button(d.change, "cmdOK");
    QVERIFY(!ok->isEnabled());
    d.edit(d.change, "txtPasswordOld")->setText("a");
    d.edit(d.change, "txtPasswordNew")->setText("b");
    QVERIFY(!ok->isEnabled());
    d.edit(d.change, "txtConferma")->setText(" ");
    QVERIFY(!ok->isEnabled());
    d.edit(d.change, "txtConferma")->setText("b");
    QVERIFY(ok->isEnabled());

    d.change.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&d.change));
    for (const auto& [from, to] :
         {std::pair{"txtPasswordOld", "txtPasswordNew"}, std::pair{"txtPasswordNew", "txtConferma"},
          std::pair{"txtConferma", "txtPasswordOld"}}) {
        d.edit(d.change, from)->setFocus();
        QTest::keyClick(d.edit(d.change, from), Qt::Key_Return);
        QCOMPARE(d.change.focusWidget(), d.edit(d.change, to));
    }
    QVERIFY(d.t.messages.shown.isEmpty()); // Return never confirms
}

void TestPasswordWindows::changeRefusals_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("fresh");
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("left"); // old, new, confirmation after the message
    QTest::addColumn<QString>("focus");
    QTest::newRow("old password wrong") << "portineria"
                                        << "nuova"
                                        << "nuova"
                                        << "Attenzione: vecchia password errata."
                                        << QStringList{"", "nuova", "nuova"} << "txtPasswordOld";
    QTest::newRow("confirmation differs in case")
        << "cortilemaggese"
        << "Nuova"
        << "nuova"
        << "Attenzione: la nuova password non è stata confermata correttamente. E' necessario "
           "reinserire entrambi i valori."
        << QStringList{"cortilemaggese", "", ""} << "txtPasswordNew";
    QTest::newRow("too long for the store")
        << "cortilemaggese" << QString(256, u'a') << QString(256, u'a')
        << "Attenzione: la nuova password può contenere al massimo 255 caratteri, scelti fra "
           "lettere, cifre, lettere accentate e simboli comuni (niente lettere greche o "
           "cirilliche, né simboli grafici)."
        << QStringList{"cortilemaggese", "", ""} << "txtPasswordNew";
}

void TestPasswordWindows::changeRefusals() {
    QFETCH(QString, old);
    QFETCH(QString, fresh);
    QFETCH(QString, again);
    QFETCH(QString, message);
    QFETCH(QStringList, left);
    QFETCH(QString, focus);
    Desk d;
    const QString before = d.t.settings.values.value("Accesso/Valore");
    d.changeTo(old, fresh, again);
    QCOMPARE(d.t.messages.shown, QList{Message::plain(message)});
    QCOMPARE(d.edit(d.change, "txtPasswordOld")->text(), left[0]);
    QCOMPARE(d.edit(d.change, "txtPasswordNew")->text(), left[1]);
    QCOMPARE(d.edit(d.change, "txtConferma")->text(), left[2]);
    QCOMPARE(d.change.focusWidget()->objectName(), focus);
    QCOMPARE(d.t.settings.values.value("Accesso/Valore"), before);
    QVERIFY(d.change.isVisible());
}

void TestPasswordWindows::aChangeWorksAtTheVeryNextLogin() {
    Desk d;
    d.changeTo(" CORTILEmaggese", "  Portineria Nord ", "  Portineria Nord ");
    QCOMPARE(d.t.messages.shown,
             QList{Message::plain("Modifica della password completata con successo.")});
    QVERIFY(!d.change.isVisible());
    QCOMPARE(d.router.shown, QList{Resident::Password});
    QVERIFY(d.t.settings.values.value("Accesso/Valore").startsWith("0001"));

    d.logIn("cortilemaggese");
    QCOMPARE(d.t.messages.last(), kWrong);
    d.logIn("PORTINERIA nord");
    QCOMPARE(d.router.shown.last(), Resident::Avvio);
}

void TestPasswordWindows::aChangeKeepsTheRestOfTheSettingsFile() {
    Desk d;
    const QString path = d.t.path("unins000.dll");
    writeBytes(path, "[Setup]\r\nLingua=it\r\nCartella=C:\\Programmi\\Quarvenda\r\n[Accesso]\r\n"
                     "Valore=" +
                         scrambled("CORTILEMAGGESE").toLatin1() + "\r\n[Altro]\r\nX=1\r\n");
    IniFile ini(d.t.disk, path);
    d.t.services.settings = &ini;
    d.changeTo("cortilemaggese", "portineria", "portineria");
    const QByteArray after = readBytes(path);
    QVERIFY(after.startsWith(
        "[Setup]\r\nLingua=it\r\nCartella=C:\\Programmi\\Quarvenda\r\n[Accesso]\r\nValore=0001"));
    QVERIFY(after.endsWith("\r\n[Altro]\r\nX=1\r\n"));
    d.logIn("PORTINERIA");
    QCOMPARE(d.router.shown.last(), Resident::Avvio);
}

void TestPasswordWindows::aSettingsFileWithMixedLineEndsLogsIn() {
    Desk d;
    const QString path = d.t.path("unins000.dll");
    writeBytes(path, "[Setup]\nLingua=it\n[Accesso]\nValore=" +
                         scrambled("CORTILEMAGGESE").toLatin1() + "\r\n[Altro]\nX=1\n");
    IniFile ini(d.t.disk, path);
    d.t.services.settings = &ini;
    d.logIn("cortilemaggese");
    QCOMPARE(d.router.shown.last(), Resident::Avvio);
    QVERIFY(d.t.messages.shown.isEmpty());
}

void TestPasswordWindows::aFailedWriteKeepsTheOldPassword() {
    Desk d;
    d.t.settings.failWrites = true;
    d.changeTo("cortilemaggese", "portineria", "portineria");
    QCOMPARE(d.t.messages.shown,
             QList{Message::plain("Attenzione: si è verificato un errore durante la procedura di "
                                  "modifica della password. Si consiglia di reinstallare il "
                                  "software.")});
    QVERIFY(d.change.isVisible());
    d.logIn("cortilemaggese");
    QCOMPARE(d.router.shown.last(), Resident::Avvio);
}

void TestPasswordWindows::exitsGoWhereTheyShould() {
    Desk d;
    d.login.present();
    QTest::mouseClick(d.button(d.login, "btnCambiaPassword"), Qt::LeftButton);
    QCOMPARE(d.router.shown, QList{Resident::CambiaPassword});
    QVERIFY(!d.login.isVisible());
    d.change.present();
    d.edit(d.change, "txtPasswordOld")->setText("qualcosa");
    QTest::mouseClick(d.button(d.change, "cmdEsci"), Qt::LeftButton);
    QCOMPARE(d.router.shown.last(), Resident::Password);
    QCOMPARE(d.t.settings.values.value("Accesso/Valore"), scrambled("CORTILEMAGGESE"));
    d.login.present();
    QTest::mouseClick(d.button(d.login, "cmdEsci"), Qt::LeftButton);
    QCOMPARE(d.router.ended, 1);
}

QTEST_MAIN(TestPasswordWindows)
#include "TestPasswordWindows.moc"
