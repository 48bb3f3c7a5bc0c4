/*
 * Gives the data folder's files their names, recognises those names again, and lists the year
 * files and linked folders that really stand there. Both lists go through namesStanding(), which
 * filters by name first and looks at the disk only for names that pass.
 */
#include "DataFolder.h"

#include <QRegularExpression>

#include <algorithm>
#include <functional>

namespace quarvenda {

const QString kSettingsFile = QStringLiteral("unins000.dll");
const QString kArchiveFile = QStringLiteral("Visitatori.pro");

QString yearFileName(const QString& year) {
    return year + QStringLiteral(".vis");
}

QString linkedFolderName(int position) {
    return QStringLiteral("Visitatore_") + QString::number(position);
}

bool isYearFileName(const QString& name) {
    static const QRegularExpression year(QStringLiteral("^[0-9]{4}\\.vis$"));
    return year.match(name).hasMatch();
}

std::optional<qint64> linkedFolderNumber(const QString& name) {
    // Without leading zeros: "Visitatore_12" gives 12, while "Visitatore_012" and "Visitatore_0"
    // give none.
    static const QRegularExpression linked(QStringLiteral("^Visitatore_([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = linked.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

namespace {
// The names of the data folder that `wanted` keeps and that stand there as `kind`.
QStringList namesStanding(const FolderGate& gate, Standing kind,
                          const std::function<bool(const QString&)>& wanted) {
    // Kept open through the loop, so names are listed and looked up in the same folder.
    const Fd root = gate.openFolder(gate.path());
    QStringList found;
    for (const QString& name : FolderGate::names(root.get())) {
        if (!wanted(name))
            continue;
        if (FolderGate::look(Place::in(root.get(), name, name)) == kind)
            found << name;
    }
    return found;
}
} // namespace

QStringList yearFiles(const FolderGate& gate) {
    QStringList years = namesStanding(gate, Standing::File, isYearFileName);
    // With four digits in each name, text order is also year order.
    years.sort();
    return years;
}

QStringList linkedFolders(const FolderGate& gate) {
    QStringList linked = namesStanding(gate, Standing::Folder, [](const QString& name) {
        return linkedFolderNumber(name).has_value();
    });
    // By number, since as text "Visitatore_10" would precede "Visitatore_2". The filter above
    // guarantees each name has one.
    std::sort(linked.begin(), linked.end(), [](const QString& a, const QString& b) {
        return *linkedFolderNumber(a) < *linkedFolderNumber(b);
    });
    return linked;
}

} // namespace quarvenda
