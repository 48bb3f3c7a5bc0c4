#include "DataFolder.h"

#include <QDir>
#include <QRegularExpression>

#include <algorithm>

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
    static const QRegularExpression linked(QStringLiteral("^Visitatore_([1-9][0-9]*)$"));
    const QRegularExpressionMatch m = linked.match(name);
    if (!m.hasMatch())
        return std::nullopt;
    return m.captured(1).toLongLong();
}

QStringList yearFiles(const QString& folder) {
    QStringList years = QDir(folder).entryList({QStringLiteral("*.vis")},
                                               QDir::Files | QDir::NoSymLinks, QDir::Name);
    years.removeIf([](const QString& name) { return !isYearFileName(name); });
    return years;
}

QStringList linkedFolders(const QString& folder) {
    QStringList linked =
        QDir(folder).entryList({QStringLiteral("Visitatore_*")}, QDir::Dirs | QDir::NoSymLinks);
    linked.removeIf([](const QString& name) { return !linkedFolderNumber(name); });
    std::sort(linked.begin(), linked.end(), [](const QString& a, const QString& b) {
        return *linkedFolderNumber(a) < *linkedFolderNumber(b);
    });
    return linked;
}

} // namespace quarvenda
