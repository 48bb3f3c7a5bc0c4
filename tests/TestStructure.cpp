// The imports between the parts of the program: features meet only in the
// application, core code never reaches up to windows, a feature uses another
// only where it says so below, and no part depends on itself through others.
// The build enforces the same through each library's include root and link
// line; this is the readable statement, and it also sees what the compiler
// cannot: a quoted include that climbs out of its folder with "..".
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

// A new feature folder has to be named here; otherwise ruleBroken takes an include of it as
// outside the program's parts.
const QSet<QString> kFeatures{"archive", "backup", "privacy", "register", "reports", "validators"};
const QSet<QString> kParts = kFeatures + QSet<QString>{"app", "common", "widgets"};

// The uses of one feature by another, each with its reason; only the used
// feature's core is reachable, and nothing else crosses.
struct Use {
    // `why` is for the reader alone: declared() compares only the other two.
    QString from, to, why;
};
const QList<Use> kDeclaredUses{
    {"register", "archive",
     "a visit is filled from a visitor of the archive, and a visitor is made from a visit"},
    {"reports", "register", "the summaries and charts count the visits of the year files"},
    {"backup", "register", "the integrity check reads the year files by the visit's layout"},
    {"backup", "archive", "the integrity check reads the archive by the visitor's layout"},
    {"privacy", "register",
     "old visits are anonymised and a person's visits found in the year files"},
    {"privacy", "archive", "a person's card, its attachments and folder are found and erased"},
};

// The direction counts: register may use archive, but that entry does not let archive use
// register.
bool declared(const QString& from, const QString& to) {
    return std::any_of(kDeclaredUses.cbegin(), kDeclaredUses.cend(),
                       [&](const Use& use) { return use.from == from && use.to == to; });
}

// Where a path belongs, as far as the rules care: its top folder and which side of the core and
// windows split it is on.
struct Part {
    QString top;  // "app", "common", "widgets" or a feature
    bool windows; // false: Qt Core only
};

// `path` relative to src.
Part partOf(const QString& path) {
    const QStringList pieces = path.split(u'/');
    const QString top = pieces.first();
    // "core" must be the second of at least three pieces: "register/core/A.h" is core, while
    // "register/core" by itself would count as windows. Everything under common is core, and
    // everything under widgets counts as windows unless it lies in a core folder there.
    const bool core = top == u"common" || (pieces.size() > 2 && pieces.at(1) == u"core");
    return {top, !core};
}

// What is wrong with `file` using `used`, both relative to src; empty when
// nothing is.
QString ruleBroken(const QString& file, const QString& used) {
    // Checked first, because partOf gives a sensible answer only for a path that starts with a
    // known part.
    if (used.startsWith(u"../") || !kParts.contains(used.section(u'/', 0, 0)))
        return QStringLiteral("%1 includes %2, outside the program's parts").arg(file, used);
    // The first broken rule is the one reported, so the order of the checks decides the message
    // when an include breaks several. The planted rows compare whole messages and depend on it.
    const Part from = partOf(file);
    const Part to = partOf(used);
    if (to.top == u"app" && from.top != u"app")
        return QStringLiteral("%1 includes the application's %2").arg(file, used);
    // This also binds the application's own core folder, whereas files directly under app count as
    // windows and may include any feature's windows.
    if (!from.windows && to.windows)
        return QStringLiteral("%1 is core code and includes windows: %2").arg(file, used);
    if ((from.top == u"common" || from.top == u"widgets") && kFeatures.contains(to.top))
        return QStringLiteral("%1 is shared and includes a feature: %2").arg(file, used);
    // Includes within one feature need no declaration. Between two features the windows check
    // comes first, so a declared use still opens only the other's core.
    if (kFeatures.contains(from.top) && kFeatures.contains(to.top) && from.top != to.top) {
        if (to.windows)
            return QStringLiteral("%1 includes another feature's windows: %2").arg(file, used);
        if (!declared(from.top, to.top))
            return QStringLiteral("%1 includes %2, but %3 does not declare a use of %4")
                .arg(file, used, from.top, to.top);
    }
    return {};
}

// What `file` (relative to src) includes as `spelled`, relative to src: a
// quoted name is looked for beside the file first, as the compiler does.
// Empty for a header from outside the program (Qt, the standard library).
QString resolved(const QString& file, const QString& spelled, bool quoted,
                 const std::function<bool(const QString&)>& exists) {
    if (quoted) {
        // From "register/windows/TfrmRegistro.cpp", "../../privacy/windows/PersonRequests.h"
        // becomes "privacy/windows/PersonRequests.h" once the dots are folded.
        const QString beside = QDir::cleanPath(file.section(u'/', 0, -2) + u'/' + spelled);
        // A path that still starts with "../" has left src. It is returned without being looked
        // for, so that ruleBroken can report it.
        if (exists(beside) || beside.startsWith(u"../"))
            return beside;
    }
    const QString fromRoot = QDir::cleanPath(spelled);
    // A quoted name found nowhere still comes back, and is reported unless it starts with a known
    // part. A bracketed name such as "QWidget" has no part in front and no "..", so it falls
    // through to the empty result.
    if (quoted || kParts.contains(fromRoot.section(u'/', 0, 0)) || spelled.contains(u".."))
        return fromRoot;
    return {};
}

// The #include lines of a source file: the name, and whether it is quoted.
QList<std::pair<QString, bool>> includesOf(const QString& path) {
    // The multiline option lets "^" match at each line's start. This is a text search, not a
    // preprocessor: an include under #if counts whichever branch is compiled.
    static const QRegularExpression include(
        QStringLiteral("^\\s*#\\s*include\\s*([\"<])([^\">]+)[\">]"),
        QRegularExpression::MultilineOption);
    QFile file(path);
    // A file that cannot be opened counts as one without includes.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<std::pair<QString, bool>> names;
    auto found = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (found.hasNext()) {
        const auto match = found.next();
        names.append({match.captured(2), match.captured(1) == u"\""});
    }
    return names;
}

// SOURCE_DIR has to be a string literal set by the build, as it is joined to "/src/" at compile
// time. The closing slash lets relative paths be appended here and cut off by length in
// sourceTree.
const QString kSourceRoot = QStringLiteral(SOURCE_DIR "/src/");

bool existsInSource(const QString& path) {
    return QFileInfo::exists(kSourceRoot + path);
}

// Every source file under src, relative to it, with what it includes,
// resolved relative to src.
QMap<QString, QStringList> sourceTree() {
    QMap<QString, QStringList> tree;
    QDirIterator it(kSourceRoot, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString file = path.mid(kSourceRoot.size());
        QStringList used;
        // Names ending in .moc are generated by the build and are no part of the source tree, so
        // they are left out before the rules see them.
        for (const auto& [spelled, quoted] : includesOf(path))
            if (const QString name = resolved(file, spelled, quoted, existsInSource);
                !name.isEmpty() && !name.endsWith(u".moc"))
                used.append(name);
        // Files without includes of the program's own are entered too, with an empty list.
        tree.insert(file, used);
    }
    return tree;
}

// The libraries each library's CMakeLists.txt links, as parts relative to
// src ("register/core"): the build's own statement of what may be used.
QMap<QString, QStringList> linkLines() {
    // The second group runs to the first closing parenthesis and may span lines, so a call written
    // over several lines is read whole.
    static const QRegularExpression linked(
        QStringLiteral("target_link_libraries\\((quarvenda_\\w+)([^)]*)\\)"));
    static const QRegularExpression library(QStringLiteral("\\bquarvenda_(\\w+)"));
    // Turns "register_core" into "register/core": the suffix is cut off and put back after a
    // slash, `kind + 1` skipping its underscore. A name with neither suffix, such as "common",
    // stays as it is.
    const auto partOfLibrary = [](const QString& name) {
        QString part = name;
        for (const char* kind : {"_core", "_windows"})
            if (part.endsWith(QLatin1String(kind)))
                part = part.chopped(qstrlen(kind)) + u'/' + QLatin1String(kind + 1);
        return part;
    };
    QMap<QString, QStringList> lines;
    QDirIterator it(kSourceRoot, {"CMakeLists.txt"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        auto found = linked.globalMatch(QString::fromUtf8(file.readAll()));
        while (found.hasNext()) {
            const auto match = found.next();
            QStringList parts;
            auto libraries = library.globalMatch(match.captured(2));
            while (libraries.hasNext())
                parts.append(partOfLibrary(libraries.next().captured(1)));
            // The prefix is cut from the library's name here, while the `library` pattern already
            // captures the linked names without it; both then go through the same conversion.
            lines.insert(partOfLibrary(match.captured(1).mid(qstrlen("quarvenda_"))), parts);
        }
    }
    return lines;
}

// A path of features that leads back to its first one; empty when none does.
QStringList cycleIn(const QMap<QString, QSet<QString>>& uses) {
    // A depth-first walk: `path` holds the chain from the starting part to the current one, and
    // `done` the parts whose uses were followed to the end without meeting a cycle.
    QStringList path;
    QSet<QString> done;
    std::function<bool(const QString&)> visit = [&](const QString& part) {
        // The lead-in is dropped and the repeated part added at the end. With a using b, b using c
        // and c using b, the path a, b, c becomes b, c, b.
        if (path.contains(part)) {
            path = path.mid(path.indexOf(part));
            path.append(part);
            return true;
        }
        // A finished part cannot lead into a cycle, so parts reached by several routes are walked
        // once.
        if (done.contains(part))
            return false;
        path.append(part);
        for (const QString& next : uses.value(part))
            if (visit(next))
                return true;
        // Taken off on the way back, so that two routes to the same part are not mistaken for a
        // cycle.
        path.removeLast();
        done.insert(part);
        return false;
    };
    // Each key serves as a start, since one walk reaches only what its first part leads to. On
    // success `path` already holds the trimmed cycle.
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (visit(it.key()))
            return path;
    return {};
}

} // namespace

// Qt Test runs each private slot as a test and feeds the rows of a "_data" slot to the one of the
// same name. Q_OBJECT in a .cpp file is why the .moc file is included at the end.
class TestStructure : public QObject {
    Q_OBJECT
private slots:
    void theRulesCatchAPlantedInclude_data();
    void theRulesCatchAPlantedInclude();
    void noSourceBreaksARule();
    void noLibraryLinksWhatItMayNotUse();
    void aCycleIsFound();
    void noFeatureDependsOnItself();
};

// Each row gives an including file, the name as written, whether it is quoted, and the exact
// message expected, empty when the include is allowed. The including file is never opened, but
// quoted names are looked up in the real source tree.
void TestStructure::theRulesCatchAPlantedInclude_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("spelled");
    QTest::addColumn<bool>("quoted");
    QTest::addColumn<QString>("broken");
    const QString intoPrivacy = "register/windows/TfrmRegistro.cpp includes another feature's "
                                "windows: privacy/windows/PersonRequests.h";
    QTest::newRow("a register window to privacy windows, in brackets")
        << "register/windows/TfrmRegistro.cpp"
        << "privacy/windows/PersonRequests.h" << false << intoPrivacy;
    // This row needs the privacy header to exist: if it were moved, the lookup beside the file
    // would fail and the name would be reported as outside the program's parts.
    QTest::newRow("the same, climbing out of its folder")
        << "register/windows/TfrmRegistro.cpp"
        << "../../privacy/windows/PersonRequests.h" << true << intoPrivacy;
    // Beside the file this would be "register/windows/privacy/windows/PersonRequests.h". As no
    // such file is expected there, the name is read from src, where "register/.." folds away.
    QTest::newRow("the same, through a feature's name")
        << "register/windows/TfrmRegistro.cpp"
        << "register/../privacy/windows/PersonRequests.h" << true << intoPrivacy;
    QTest::newRow("out of the program's sources")
        << "common/Text.cpp"
        << "../../tests/support/core/Files.h" << true
        << "common/Text.cpp includes ../tests/support/core/Files.h, outside the program's parts";
    QTest::newRow("backup core to the application")
        << "backup/core/Backup.cpp"
        << "app/core/AccessPassword.h" << true
        << "backup/core/Backup.cpp includes the application's app/core/AccessPassword.h";
    QTest::newRow("core to its own windows")
        << "register/core/VisitLines.cpp"
        << "../windows/TfrmRegistro.h" << true
        << "register/core/VisitLines.cpp is core code and includes windows: "
           "register/windows/TfrmRegistro.h";
    QTest::newRow("common to the shared windows")
        << "common/RecordFile.cpp"
        << "widgets/JobRunner.h" << true
        << "common/RecordFile.cpp is core code and includes windows: widgets/JobRunner.h";
    QTest::newRow("shared windows to a feature")
        << "widgets/ExportWindow.cpp"
        << "register/core/TSchedaVisita.h" << true
        << "widgets/ExportWindow.cpp is shared and includes a feature: "
           "register/core/TSchedaVisita.h";
    QTest::newRow("a core use nobody declared")
        << "archive/core/VisitorLines.cpp"
        << "register/core/TSchedaVisita.h" << true
        << "archive/core/VisitorLines.cpp includes register/core/TSchedaVisita.h, but archive "
           "does not declare a use of register";
    QTest::newRow("a declared use, from windows") << "reports/windows/TfrmStatistiche.cpp"
                                                  << "register/core/TSchedaVisita.h" << true << "";
    QTest::newRow("the application to a feature's windows")
        << "app/AppLinks.cpp"
        << "backup/windows/TfrmBackup.h" << true << "";
    // Depends on the real neighbour being found; otherwise the bare name would be reported as
    // outside the parts.
    QTest::newRow("a neighbour") << "archive/windows/TfrmAnagrafica.cpp"
                                 << "TfrmTrovaClienti.h" << true << "";
    QTest::newRow("Qt") << "archive/windows/TfrmAnagrafica.cpp"
                        << "QWidget" << false << "";
}

void TestStructure::theRulesCatchAPlantedInclude() {
    QFETCH(QString, file);
    QFETCH(QString, spelled);
    QFETCH(bool, quoted);
    QFETCH(QString, broken);
    const QString used = resolved(file, spelled, quoted, existsInSource);
    // An empty result means a header from outside the program, to which no rule applies.
    QCOMPARE(used.isEmpty() ? QString() : ruleBroken(file, used), broken);
}

void TestStructure::noSourceBreaksARule() {
    const QMap<QString, QStringList> tree = sourceTree();
    // A known include that must turn up: if the walk or the pattern found nothing, the loop below
    // would pass without checking anything.
    QVERIFY(tree.value(QStringLiteral("app/main.cpp")).contains("app/Application.h"));
    QStringList broken;
    // Breaches are gathered rather than stopping at the first, so one failing run lists them all.
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        for (const QString& used : it.value())
            if (const QString rule = ruleBroken(it.key(), used); !rule.isEmpty())
                broken.append(rule);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

void TestStructure::noLibraryLinksWhatItMayNotUse() {
    const QMap<QString, QStringList> lines = linkLines();
    // Proves that the CMake files were found and parsed. The comparison is exact, order included,
    // so a change to this library's link line has to be repeated here.
    QCOMPARE(lines.value("backup/core"), (QStringList{"register/core", "archive/core", "common"}));
    QStringList broken;
    // The added file names give partOf its third piece: "backup/core/CMakeLists.txt" counts as
    // core, which "backup/core" would not. Link lines are thus judged by the same rules as
    // includes.
    for (auto it = lines.cbegin(); it != lines.cend(); ++it)
        for (const QString& linked : it.value())
            if (const QString rule = ruleBroken(it.key() + "/CMakeLists.txt", linked + "/*");
                !rule.isEmpty())
                broken.append(rule);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

void TestStructure::aCycleIsFound() {
    QCOMPARE(cycleIn({{"register", {"archive"}}, {"archive", {"privacy"}}, {"privacy", {}}}),
             QStringList());
    // The map is walked in key order, so the search starts at archive, and the expected list
    // begins and ends with it.
    QCOMPARE(
        cycleIn({{"register", {"archive"}}, {"archive", {"privacy"}}, {"privacy", {"archive"}}}),
        (QStringList{"archive", "privacy", "archive"}));
}

void TestStructure::noFeatureDependsOnItself() {
    const QMap<QString, QStringList> tree = sourceTree();
    QMap<QString, QSet<QString>> uses;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        // Only the top folder is kept, so a cycle shows even when one half runs through core and
        // the other through windows. Includes within a part are skipped, or each would count as a
        // cycle of its own.
        const QString from = partOf(it.key()).top;
        for (const QString& used : it.value())
            if (partOf(used).top != from)
                uses[from].insert(partOf(used).top);
    }
    // Guards against an empty map, in which no cycle could be found.
    QVERIFY(uses.value("register").contains("archive"));
    const QStringList cycle = cycleIn(uses);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join(QStringLiteral(" -> "))));
}

// The guiless main creates a QCoreApplication, so the test runs without a display.
QTEST_GUILESS_MAIN(TestStructure)
#include "TestStructure.moc"
