/*
 * Checks where a run keeps its data, what access the files made there get, and how the command
 * line is read. chooseDataFolder picks the folder, prepareDataFolder makes it and writes its
 * settings file, unins000.dll, and readCommandLine turns arguments into an action. Most tests call
 * these functions directly, each in a temporary folder of its own; the last starts the built
 * program, and the one on shared folders starts a helper under another account. The umask belongs
 * to the whole process, so tests that depend on file modes hold a KeptUmask until they end.
 */
#include "Files.h"
#include "app/core/AccessPassword.h"
#include "app/core/CommandLine.h"
#include "app/core/DataFolderRule.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "common/RecordStore.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace quarvenda;
using namespace quarvenda::test;

// Where a run keeps its data, and the settings file a new data folder gets.
class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void theFolderIsChosenByOptionThenPortableThenPerUser_data();
    void theFolderIsChosenByOptionThenPortableThenPerUser();
    void aNewDataFolderGetsTheSettingsFileAnOldOneKeepsIt();
    void whatTheProgramMakesTakesTheFoldersAccess_data();
    void whatTheProgramMakesTakesTheFoldersAccess();
    void theUsersOwnFolderIsPrivate();
    void twoAccountsOfOneGroupShareAFolder();
    void theCommandLineIsRead_data();
    void theCommandLineIsRead();
    void helpAndWrongOptionsTouchNoFolder_data();
    void helpAndWrongOptionsTouchNoFolder();
};

namespace {

// The umask of the test as it was, back after a step that set it.
struct KeptUmask {
    // umask() can only be read by setting it, so one call stores the old value and puts 022 in
    // force. The destructor brings the old one back even when a failed check returns from the test
    // early.
    mode_t kept = ::umask(022);
    ~KeptUmask() { ::umask(kept); }
};

// The mask 07777 keeps the setuid, setgid and sticky bits beside the permissions, so 02775 and
// 0775 compare as different. A path that cannot be read gives 0, which equals none of the modes
// expected here.
unsigned modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// chmod sets the mode exactly, whereas a mode given when a folder is made is cut by the umask.
void setMode(const QString& path, unsigned mode) {
    QVERIFY(::chmod(QFile::encodeName(path).constData(), mode) == 0);
}

} // namespace

void TestDataFolder::theFolderIsChosenByOptionThenPortableThenPerUser_data() {
    // A null string stands for an option that was not given, which is not the same as one given
    // empty.
    QTest::addColumn<QString>("given");  // "--cartella", none when null
    QTest::addColumn<QString>("beside"); // what stands beside the executable
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("folder"); // "<exe>", "<user>" or a path
    // The option wins although a settings file lies beside the executable, and the slash at the
    // end is dropped.
    QTest::newRow("option") << "/srv/portineria/"
                            << "settings" << int(DataFolderChoice::Option) << "/srv/portineria";
    // The ".." is resolved, so the folder comes back in its cleaned form.
    QTest::newRow("option, relative") << "/srv/../srv/dati"
                                      << "" << int(DataFolderChoice::Option) << "/srv/dati";
    QTest::newRow("portable") << QString() << "settings" << int(DataFolderChoice::Portable)
                              << "<exe>";
    QTest::newRow("installed") << QString() << "" << int(DataFolderChoice::PerUser) << "<user>";
    // Only a file of that name makes the installation portable; a directory called unins000.dll
    // does not.
    QTest::newRow("installed, a folder of that name")
        << QString() << "folder" << int(DataFolderChoice::PerUser) << "<user>";
    QTest::newRow("installed, read-only")
        << QString() << "read-only" << int(DataFolderChoice::PerUser) << "<user>";
}

void TestDataFolder::theFolderIsChosenByOptionThenPortableThenPerUser() {
    QFETCH(QString, given);
    QFETCH(QString, beside);
    QFETCH(int, from);
    QFETCH(QString, folder);
    TempFolder t;
    const QString exe = t.path("bin");
    QVERIFY(QDir().mkpath(exe));
    // An empty value of beside matches no branch and leaves the executable's folder bare.
    if (beside == u"settings")
        writeBytes(exe + "/unins000.dll", "[Accesso]\r\nValore=0001\r\n");
    else if (beside == u"folder")
        QVERIFY(QDir().mkpath(exe + "/unins000.dll"));
    else if (beside == u"read-only")
        QVERIFY(QFile::setPermissions(exe, QFile::ReadOwner | QFile::ExeOwner));
    const QString user = t.path("home/.local/share/Quarvenda");

    const DataFolderChoice choice =
        chooseDataFolder(given.isNull() ? std::nullopt : std::optional(given), exe, user);
    QCOMPARE(int(choice.from), from);
    QCOMPARE(choice.folder, folder == u"<exe>" ? exe : folder == u"<user>" ? user : folder);
    // Choosing writes nothing anywhere.
    QCOMPARE(QFileInfo::exists(user), false);
    // Gives the owner write access back after the read-only row, before the temporary folder goes
    // out of scope.
    QFile::setPermissions(exe, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestDataFolder::aNewDataFolderGetsTheSettingsFileAnOldOneKeepsIt() {
    const KeptUmask umask;
    TempFolder t;
    const QString fresh = t.path("home/.local/share/Quarvenda");
    // Several levels of the path are missing and have to be made too. The result is true when a
    // settings file was written and false when one was already there, as the second call below
    // shows.
    QVERIFY(prepareDataFolder({DataFolderChoice::PerUser, fresh}, "cortilemaggese"));
    const QByteArray written = readBytes(fresh + "/unins000.dll");
    QVERIFY(written.startsWith("[Accesso]\r\nValore=0001"));
    IniFile ini(t.disk(), fresh + "/unins000.dll");
    // Written from a lower-case password and matched in mixed case, so the value must have been
    // normalised before it was hashed.
    QCOMPARE(checkStoredPassword(ini, "CortileMaggese"), PasswordCheck::Match);

    // A folder with its settings keeps them, a changed password included.
    ini.write(kAccessSection, kAccessKey, storedForm("PORTINERIA"));
    const QByteArray changed = readBytes(fresh + "/unins000.dll");
    // A different password is in the file by now; comparing the bytes shows that the default was
    // not written over it.
    QVERIFY(!prepareDataFolder({DataFolderChoice::PerUser, fresh}, "cortilemaggese"));
    QCOMPARE(readBytes(fresh + "/unins000.dll"), changed);

    // A folder that cannot be made is an error, not a silent start elsewhere.
    writeBytes(t.path("file"), "x");
    // The parent is a plain file, so the folder cannot be made by any account. Withdrawn
    // permissions would not do here, as they do not stop root.
    QVERIFY_THROWS_EXCEPTION(
        IoError,
        prepareDataFolder({DataFolderChoice::Option, t.path("file/dati")}, "cortilemaggese"));
}

void TestDataFolder::whatTheProgramMakesTakesTheFoldersAccess_data() {
    QTest::addColumn<unsigned>("folder");
    QTest::addColumn<unsigned>("umask"); // the account's own
    QTest::addColumn<unsigned>("file");
    QTest::addColumn<unsigned>("subfolder");
    // Without special bits the files follow the folder: 0755 gives 0644 and 0755. The setgid bit
    // marks a folder shared by a group, so 02755 still gives files the group can write, 0664. In
    // the sticky folder open to all, what is made gives others no write access: 0664 and 0775.
    const QList<std::tuple<const char*, unsigned, unsigned, unsigned>> folders{
        {"private", 0700, 0600, 0700},
        {"readable", 0755, 0644, 0755},
        {"group", 0775, 0664, 0775},
        {"setgid group", 02775, 0664, 02775},
        {"setgid, group may only read", 02755, 0664, 02775},
        {"open to all, sticky", 01777, 0664, 0775}};
    // Six folders under two umasks make 12 rows. The expected modes are the same for both umasks,
    // which is the point of the test.
    for (const auto& [name, folder, file, subfolder] : folders)
        for (unsigned umask : {022u, 077u})
            QTest::addRow("%s, umask %03o", name, umask) << folder << umask << file << subfolder;
}

// Files and folders made in the data folder get the folder's access, whatever
// the account's umask: a group folder stays writable by the whole group.
void TestDataFolder::whatTheProgramMakesTakesTheFoldersAccess() {
    QFETCH(unsigned, folder);
    // This local name hides the function umask, which is why the call below is written with the
    // leading colons.
    QFETCH(unsigned, umask);
    QFETCH(unsigned, file);
    QFETCH(unsigned, subfolder);
    // Must come before the row's umask is set, so that the one it restores is the test run's own.
    const KeptUmask kept;
    TempFolder t;
    const QString data = t.path("dati");
    QVERIFY(QDir().mkpath(data));
    // Set while KeptUmask's 022 is in force and by chmod, so the folder has exactly the row's mode
    // before the account's umask takes over.
    setMode(data, folder);
    ::umask(umask);
    QVERIFY(prepareDataFolder({DataFolderChoice::Option, data}, "cortilemaggese"));
    QCOMPARE(modeOf(data), folder); // a folder given is left as it is
    TSchedaVisita visit;
    visit.setText(TSchedaVisita::Cognome, "Rossi");
    // No record number is passed, so the visit is added as a new one; it is the first in a new
    // file and gets number 1.
    QCOMPARE(saveRecord(data + "/2026.vis", visit, std::nullopt, t.disk()), 1);
    // mkpath is Qt's own and obeys the process umask, so under 077 the wider modes can come only
    // from what the program's calls above have done. The folder therefore has to be made after
    // them.
    QVERIFY(QDir().mkpath(data + "/Visitatore_1"));
    QCOMPARE(modeOf(data + "/unins000.dll"), file);
    QCOMPARE(modeOf(data + "/2026.vis"), file);
    QCOMPARE(modeOf(data + "/Visitatore_1"), subfolder);
}

void TestDataFolder::theUsersOwnFolderIsPrivate() {
    const KeptUmask kept;
    TempFolder t;
    const QString fresh = t.path("home/.local/share/Quarvenda");
    QVERIFY(prepareDataFolder({DataFolderChoice::PerUser, fresh}, "cortilemaggese"));
    // Under the umask 022 a folder made in the ordinary way would be 0755 and a file 0644, so
    // these modes must have been asked for.
    QCOMPARE(modeOf(fresh), 0700u);
    QCOMPARE(modeOf(fresh + "/unins000.dll"), 0600u);
    // One made open by an earlier version is closed at the next start.
    const QString old = t.path("altro/Quarvenda");
    QVERIFY(QDir().mkpath(old));
    setMode(old, 0755);
    // Access is tightened only for the user's own folder: the test above gives a 0755 folder by
    // option and finds it unchanged.
    prepareDataFolder({DataFolderChoice::PerUser, old}, "cortilemaggese");
    QCOMPARE(modeOf(old), 0700u);
}

// The first account makes the year in a setgid folder of its group; another
// account of that group reads it and saves into it.
void TestDataFolder::twoAccountsOfOneGroupShareAFolder() {
    // Both chown to another owner and the change of account by setpriv need root.
    if (::geteuid() != 0)
        QSKIP("acting as another account needs root");
    const gid_t group = 100; // "users"
    // The other account has its own user and primary group, 65534, and belongs to group 100 only
    // as a supplementary one. Whatever it can do in the folder beyond what others may do, it can
    // do through that group.
    const QStringList asOther{"--reuid=65534", "--regid=65534", "--groups=100"};
    // Tries the helper as the other account first. A build folder closed to it, or a system
    // without setpriv, gives a result other than 0 and skips the test instead of failing it.
    if (QProcess::execute("setpriv", asOther + QStringList{"test", "-x", APPENDER}) != 0)
        QSKIP("the other account cannot run the test helper from this build folder");
    const KeptUmask kept;
    TempFolder t;
    // The other account is not the owner, so it needs the root opened to get through to the folder
    // inside.
    setMode(t.root(), 0755);
    const QString data = t.path("dati");
    QVERIFY(QDir().mkpath(data));
    QVERIFY(::chown(QFile::encodeName(data).constData(), 0, group) == 0);
    // The setgid bit makes new files take group 100 from the folder instead of the primary group
    // of whoever creates them.
    setMode(data, 02775);
    ::umask(022); // the first account's, as Debian sets it
    QVERIFY(prepareDataFolder({DataFolderChoice::Option, data}, "cortilemaggese"));
    TSchedaVisita visit;
    visit.setText(TSchedaVisita::Cognome, "Postazione1");
    visit.setText(TSchedaVisita::Nome, "0");
    QCOMPARE(saveRecord(data + "/2026.vis", visit, std::nullopt, t.disk()), 1);

    QProcess read;
    // Reading comes first and on its own, so a file closed to the group is told apart from one it
    // can read but not write.
    read.start("setpriv", asOther + QStringList{APPENDER, "read", data + "/2026.vis", "1"});
    QVERIFY(read.waitForFinished(30000));
    QCOMPARE(read.readAllStandardOutput(), QByteArray("read 1\n"));
    QProcess save;
    // The helper is to add one visit and print the number it got; 2 means it was appended after
    // the first account's record.
    save.start("setpriv",
               asOther + QStringList{APPENDER, "visits", data + "/2026.vis", "1", "Postazione2"});
    QVERIFY(save.waitForFinished(30000));
    QCOMPARE(save.readAllStandardOutput(), QByteArray("2\n"));
    // Exactly two records long: the second visit neither overwrote the first nor left a gap.
    QCOMPARE(readBytes(data + "/2026.vis").size(), 2 * TSchedaVisita::layout().size());
}

void TestDataFolder::theCommandLineIsRead_data() {
    QTest::addColumn<QStringList>("arguments"); // after the program's own
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("folder"); // none when null
    QTest::addColumn<QString>("first");  // the first line printed
    QTest::newRow("nothing") << QStringList{} << int(CommandLine::Run) << QString() << QString();
    QTest::newRow("a folder") << QStringList{"--cartella", "/srv/portineria"}
                              << int(CommandLine::Run) << "/srv/portineria" << QString();
    // The value "fusion" belongs to -style and must not be taken for a stray argument.
    QTest::newRow("a folder with =, after Qt's own options")
        << QStringList{"-style", "fusion", "-reverse", "--cartella=/srv/dati"}
        << int(CommandLine::Run) << "/srv/dati" << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(CommandLine::Help) << QString()
                          << "Uso: quarvenda [opzioni]";
    // Help wins over a folder named in the same call, and no folder is reported.
    QTest::newRow("help, short") << QStringList{"-h", "--cartella", "/srv"}
                                 << int(CommandLine::Help) << QString()
                                 << "Uso: quarvenda [opzioni]";
    QTest::newRow("version") << QStringList{"--version"} << int(CommandLine::Version) << QString()
                             << "Quarvenda 0.1";
    QTest::newRow("a typo") << QStringList{"--cartela", "/srv/portineria"}
                            << int(CommandLine::Wrong) << QString()
                            << "quarvenda: opzione sconosciuta \"--cartela\".";
    QTest::newRow("no folder named")
        << QStringList{"--cartella"} << int(CommandLine::Wrong) << QString()
        << "quarvenda: all'opzione --cartella manca la cartella.";
    // An equals sign with nothing after it gets the same answer as a missing value, instead of an
    // empty path being used as a folder.
    QTest::newRow("an empty folder")
        << QStringList{"--cartella="} << int(CommandLine::Wrong) << QString()
        << "quarvenda: all'opzione --cartella manca la cartella.";
    QTest::newRow("an argument of nothing")
        << QStringList{"/srv/portineria"} << int(CommandLine::Wrong) << QString()
        << "quarvenda: argomento non previsto "
           "\"/srv/portineria\".";
}

void TestDataFolder::theCommandLineIsRead() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, folder);
    QFETCH(QString, first);
    // The program's own name is put in front, as the first entry of a real argument list.
    const CommandLine line = readCommandLine(QStringList{"quarvenda"} + arguments, "0.1");
    QCOMPARE(int(line.action), action);
    // A null column stands for no folder at all, so the comparison also tells a missing folder
    // from an empty one.
    QCOMPARE(line.folder, folder.isNull() ? std::nullopt : std::optional(folder));
    QCOMPARE(line.text.section(u'\n', 0, 0), first);
    if (action == CommandLine::Wrong) // what is wrong, then how it is used
        QVERIFY(line.text.contains(u"\n\nUso: quarvenda [opzioni]\n"));
}

void TestDataFolder::helpAndWrongOptionsTouchNoFolder_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("out");
    QTest::addColumn<QByteArray>("err"); // its first line
    // Help and version go to standard output with exit code 0; wrong options go to standard error
    // with code 2, so a script can tell them apart.
    QTest::newRow("help") << QStringList{"--help"} << 0 << QByteArray("Uso: quarvenda [opzioni]\n")
                          << QByteArray();
    QTest::newRow("version") << QStringList{"--version"} << 0
                             << QByteArray("Quarvenda " QUARVENDA_VERSION "\n") << QByteArray();
    QTest::newRow("a typo") << QStringList{"--cartela", "/srv"} << 2 << QByteArray()
                            << QByteArray("quarvenda: opzione sconosciuta \"--cartela\".\n");
    QTest::newRow("no folder named")
        << QStringList{"--cartella"} << 2 << QByteArray()
        << QByteArray("quarvenda: all'opzione --cartella manca la cartella.\n");
}

// The program itself, in a terminal with no screen: it answers and ends, and
// makes no data folder.
void TestDataFolder::helpAndWrongOptionsTouchNoFolder() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, out);
    QFETCH(QByteArray, err);
    TempFolder home;
    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both places from which a per-user data folder is derived point into the temporary folder, so
    // one made by mistake would be found there and the real home stays untouched.
    env.insert("HOME", home.root());
    env.insert("XDG_DATA_HOME", home.path("dati"));
    // Without these variables the program has no screen to connect to. QT_QPA_PLATFORM goes as
    // well, since a value such as offscreen inherited from the test run would let a window start
    // unnoticed.
    env.remove("DISPLAY");
    env.remove("WAYLAND_DISPLAY");
    env.remove("QT_QPA_PLATFORM");
    program.setProcessEnvironment(env);
    program.start(PROGRAM, arguments);
    QVERIFY(program.waitForFinished(30000));
    // A Qt program that finds no usable screen aborts, which would show here as a crash instead of
    // a normal exit.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), exitCode);
    const QByteArray printed = program.readAllStandardOutput();
    // Only as many bytes as expected are compared, because the help and the message on a wrong
    // option go on after their first line.
    QCOMPARE(printed.left(out.size()), out);
    QCOMPARE(program.readAllStandardError().left(err.size()), err);
    // Hidden entries are listed too, since a folder such as .local or .config would otherwise be
    // missed.
    QCOMPARE(QDir(home.root()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList());
}

// No window is opened in this process, so a QCoreApplication is enough and the tests run without a
// screen.
QTEST_GUILESS_MAIN(TestDataFolder)
#include "TestDataFolder.moc"
