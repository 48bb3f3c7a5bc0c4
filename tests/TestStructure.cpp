// The imports between the parts of the program: features meet only in the
// application, core code never reaches up to windows, and no part depends on
// itself through others.
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <functional>

namespace {

const QSet<QString> kFeatures{"archive", "backup", "privacy", "register", "reports", "validators"};

struct Part {
    QString top;  // "app", "common", "widgets" or a feature
    bool windows; // false: Qt Core only
};

// `path` relative to src, as a file's name or as an include names it.
Part partOf(const QString& path) {
    const QStringList pieces = path.split(u'/');
    const QString top = pieces.first();
    const bool core = top == u"common" || (pieces.size() > 2 && pieces.at(1) == u"core");
    return {top, !core};
}

// What is wrong with `file` (relative to src) including `included` as its
// #include line names it; empty when nothing is.
QString ruleBroken(const QString& file, const QString& included) {
    if (!included.contains(u'/'))
        return {}; // a neighbour in the same folder
    const Part from = partOf(file);
    const Part to = partOf(included);
    if (to.top == u"app" && from.top != u"app")
        return QStringLiteral("%1 includes the application's %2").arg(file, included);
    if (!from.windows && to.windows)
        return QStringLiteral("%1 is core code and includes windows: %2").arg(file, included);
    if ((from.top == u"common" || from.top == u"widgets") && kFeatures.contains(to.top))
        return QStringLiteral("%1 is shared and includes a feature: %2").arg(file, included);
    if (kFeatures.contains(from.top) && kFeatures.contains(to.top) && from.top != to.top &&
        to.windows)
        return QStringLiteral("%1 includes another feature's windows: %2").arg(file, included);
    return {};
}

// The quoted #include lines of a source file.
QStringList includesOf(const QString& path) {
    static const QRegularExpression include(QStringLiteral("^\\s*#\\s*include\\s+\"([^\"]+)\""),
                                            QRegularExpression::MultilineOption);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList names;
    auto found = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (found.hasNext())
        names.append(found.next().captured(1));
    return names;
}

// Every source file under src, relative to it, with what it includes.
QMap<QString, QStringList> sourceTree() {
    const QString root = QStringLiteral(SOURCE_DIR "/src/");
    QMap<QString, QStringList> tree;
    QDirIterator it(root, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        tree.insert(path.mid(root.size()), includesOf(path));
    }
    return tree;
}

// A path of features that leads back to its first one; empty when none does.
QStringList cycleIn(const QMap<QString, QSet<QString>>& uses) {
    QStringList path;
    QSet<QString> done;
    std::function<bool(const QString&)> visit = [&](const QString& part) {
        if (path.contains(part)) {
            path = path.mid(path.indexOf(part));
            path.append(part);
            return true;
        }
        if (done.contains(part))
            return false;
        path.append(part);
        for (const QString& next : uses.value(part))
            if (visit(next))
                return true;
        path.removeLast();
        done.insert(part);
        return false;
    };
    for (auto it = uses.cbegin(); it != uses.cend(); ++it)
        if (visit(it.key()))
            return path;
    return {};
}

} // namespace

class TestStructure : public QObject {
    Q_OBJECT
private slots:
    void theRulesCatchAPlantedInclude_data();
    void theRulesCatchAPlantedInclude();
    void noSourceBreaksARule();
    void aCycleIsFound();
    void noFeatureDependsOnItself();
};

void TestStructure::theRulesCatchAPlantedInclude_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("included");
    QTest::addColumn<QString>("broken");
    QTest::newRow("archive form to privacy windows")
        << "archive/windows/TfrmAnagrafica.cpp"
        << "privacy/windows/PersonRequests.h"
        << "archive/windows/TfrmAnagrafica.cpp includes another feature's windows: "
           "privacy/windows/PersonRequests.h";
    QTest::newRow("backup core to the application")
        << "backup/core/Backup.cpp"
        << "app/core/AccessPassword.h"
        << "backup/core/Backup.cpp includes the application's app/core/AccessPassword.h";
    QTest::newRow("core to its own windows")
        << "register/core/VisitLines.cpp"
        << "register/windows/TfrmRegistro.h"
        << "register/core/VisitLines.cpp is core code and includes windows: "
           "register/windows/TfrmRegistro.h";
    QTest::newRow("common to the shared windows")
        << "common/RecordFile.cpp"
        << "widgets/JobRunner.h"
        << "common/RecordFile.cpp is core code and includes windows: widgets/JobRunner.h";
    QTest::newRow("shared windows to a feature")
        << "widgets/ExportWindow.cpp"
        << "register/core/TSchedaVisita.h"
        << "widgets/ExportWindow.cpp is shared and includes a feature: "
           "register/core/TSchedaVisita.h";
    QTest::newRow("windows to another feature's core") << "reports/windows/TfrmStatistiche.cpp"
                                                       << "register/core/TSchedaVisita.h"
                                                       << "";
    QTest::newRow("the application to a feature's windows") << "app/AppLinks.cpp"
                                                            << "backup/windows/TfrmBackup.h"
                                                            << "";
    QTest::newRow("a neighbour") << "archive/windows/TfrmAnagrafica.cpp"
                                 << "TfrmTrovaClienti.h"
                                 << "";
}

void TestStructure::theRulesCatchAPlantedInclude() {
    QFETCH(QString, file);
    QFETCH(QString, included);
    QFETCH(QString, broken);
    QCOMPARE(ruleBroken(file, included), broken);
}

void TestStructure::noSourceBreaksARule() {
    const QMap<QString, QStringList> tree = sourceTree();
    QVERIFY(tree.contains(QStringLiteral("app/main.cpp")));
    QStringList broken;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it)
        for (const QString& included : it.value())
            if (const QString rule = ruleBroken(it.key(), included); !rule.isEmpty())
                broken.append(rule);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u'\n')));
}

void TestStructure::aCycleIsFound() {
    QCOMPARE(cycleIn({{"register", {"archive"}}, {"archive", {"privacy"}}, {"privacy", {}}}),
             QStringList());
    QCOMPARE(
        cycleIn({{"register", {"archive"}}, {"archive", {"privacy"}}, {"privacy", {"archive"}}}),
        (QStringList{"archive", "privacy", "archive"}));
}

void TestStructure::noFeatureDependsOnItself() {
    const QMap<QString, QStringList> tree = sourceTree();
    QMap<QString, QSet<QString>> uses;
    for (auto it = tree.cbegin(); it != tree.cend(); ++it) {
        const QString from = partOf(it.key()).top;
        for (const QString& included : it.value())
            if (included.contains(u'/') && partOf(included).top != from)
                uses[from].insert(partOf(included).top);
    }
    QVERIFY(uses.value("register").contains("archive"));
    const QStringList cycle = cycleIn(uses);
    QVERIFY2(cycle.isEmpty(), qPrintable(cycle.join(QStringLiteral(" -> "))));
}

QTEST_GUILESS_MAIN(TestStructure)
#include "TestStructure.moc"
