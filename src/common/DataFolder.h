#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarvenda {

// The data files of a folder, as backups and checks find them.

// "<yyyy>.vis"
bool isYearFileName(const QString& name);
// The n of "Visitatore_<n>" (n from 1); none for any other name.
std::optional<qint64> linkedFolderNumber(const QString& name);

// The year files of the folder, plain files only, by name.
QStringList yearFiles(const QString& folder);
// The linked folders of the folder, plain folders only, by their number.
QStringList linkedFolders(const QString& folder);

} // namespace quarvenda
