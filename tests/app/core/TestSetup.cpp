/*
 * Runs the real setup program twice on a temporary folder and reads the settings file it leaves.
 * The first run must write the initial password in hashed form; the second must leave a changed
 * password alone.
 */
#include "Files.h"
#include "app/core/AccessPassword.h"
#include "common/IniFile.h"

#include <QProcess>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

// The installation's step that writes the access settings file.
class TestSetup : public QObject {
    Q_OBJECT
private slots:
    void writesTheHashedInitialPasswordOnceOnly();
};

void TestSetup::writesTheHashedInitialPasswordOnceOnly() {
    TempFolder t;
    QCOMPARE(QProcess::execute(QStringLiteral(SETUP), {t.root()}), 0);
    const QByteArray first = readBytes(t.path("unins000.dll"));
    QVERIFY(first.startsWith("[Accesso]\r\nValore=0001"));
    IniFile ini(t.disk(), t.path("unins000.dll"));
    QCOMPARE(checkStoredPassword(ini, "CortileMaggese"), PasswordCheck::Match);

    // An operator's change survives the next installation.
    ini.write(kAccessSection, kAccessKey, storedForm("PORTINERIA"));
    // The bytes after the change are the reference: an installation that rewrote the file, even
    // with an equivalent form, would fail the comparison below.
    const QByteArray changed = readBytes(t.path("unins000.dll"));
    QCOMPARE(QProcess::execute(QStringLiteral(SETUP), {t.root()}), 0);
    QCOMPARE(readBytes(t.path("unins000.dll")), changed);
    QCOMPARE(checkStoredPassword(ini, "portineria"), PasswordCheck::Match);
}

QTEST_GUILESS_MAIN(TestSetup)
#include "TestSetup.moc"
