#include "Files.h"
#include "app/core/AccessPassword.h"
#include "app/core/DataFolderRule.h"
#include "common/IniFile.h"
#include "common/IoError.h"

#include <QDir>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

// Where a run keeps its data, and the settings file a new data folder gets.
class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void theFolderIsChosenByOptionThenPortableThenPerUser_data();
    void theFolderIsChosenByOptionThenPortableThenPerUser();
    void aNewDataFolderGetsTheSettingsFileAnOldOneKeepsIt();
};

void TestDataFolder::theFolderIsChosenByOptionThenPortableThenPerUser_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's own
    QTest::addColumn<QString>("beside");        // what stands beside the executable
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("folder"); // "<exe>", "<user>" or a path
    QTest::newRow("option") << QStringList{"--cartella", "/srv/portineria/"} << "settings"
                            << int(DataFolderChoice::Option) << "/srv/portineria";
    QTest::newRow("option with =") << QStringList{"-style", "fusion", "--cartella=/srv/dati"} << ""
                                   << int(DataFolderChoice::Option) << "/srv/dati";
    QTest::newRow("option naming nothing")
        << QStringList{"--cartella"} << "settings" << int(DataFolderChoice::Option) << "";
    QTest::newRow("portable") << QStringList{} << "settings" << int(DataFolderChoice::Portable)
                              << "<exe>";
    QTest::newRow("installed") << QStringList{} << "" << int(DataFolderChoice::PerUser) << "<user>";
    QTest::newRow("installed, a folder of that name")
        << QStringList{} << "folder" << int(DataFolderChoice::PerUser) << "<user>";
    QTest::newRow("installed, read-only")
        << QStringList{} << "read-only" << int(DataFolderChoice::PerUser) << "<user>";
}

void TestDataFolder::theFolderIsChosenByOptionThenPortableThenPerUser() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, beside);
    QFETCH(int, from);
    QFETCH(QString, folder);
    TempFolder t;
    const QString exe = t.path("bin");
    QVERIFY(QDir().mkpath(exe));
    if (beside == u"settings")
        writeBytes(exe + "/unins000.dll", "[Accesso]\r\nValore=0001\r\n");
    else if (beside == u"folder")
        QVERIFY(QDir().mkpath(exe + "/unins000.dll"));
    else if (beside == u"read-only")
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner));
    const QString user = t.path("home/.local/share/Quarvenda");

    const DataFolderChoice choice =
        chooseDataFolder(QStringList{"quarvenda"} + arguments, exe, user);
    QCOMPARE(int(choice.from), from);
    QCOMPARE(choice.folder, folder == u"<exe>" ? exe : folder == u"<user>" ? user : folder);
    // Choosing writes nothing anywhere.
    QCOMPARE(QFileInfo::exists(user), false);
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDataFolder::aNewDataFolderGetsTheSettingsFileAnOldOneKeepsIt() {
    TempFolder t;
    const QString fresh = t.path("home/.local/share/Quarvenda");
    QVERIFY(prepareDataFolder(fresh, "cortilemaggese"));
    const QByteArray written = readBytes(fresh + "/unins000.dll");
    QVERIFY(written.startsWith("[Accesso]\r\nValore=0001"));
    IniFile ini(fresh + "/unins000.dll");
    QCOMPARE(checkStoredPassword(ini, "CortileMaggese"), PasswordCheck::Match);

    // A folder with its settings keeps them, a changed password included.
    ini.write(kAccessSection, kAccessKey, storedForm("PORTINERIA"));
    const QByteArray changed = readBytes(fresh + "/unins000.dll");
    QVERIFY(!prepareDataFolder(fresh, "cortilemaggese"));
    QCOMPARE(readBytes(fresh + "/unins000.dll"), changed);

    // A folder that cannot be made is an error, not a silent start elsewhere.
    writeBytes(t.path("file"), "x");
    QVERIFY_THROWS_EXCEPTION(IoError, prepareDataFolder(t.path("file/dati"), "cortilemaggese"));
}

QTEST_GUILESS_MAIN(TestDataFolder)
#include "TestDataFolder.moc"
