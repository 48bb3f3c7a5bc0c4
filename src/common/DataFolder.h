#pragma once

#include "FolderGate.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace quarvenda {

// The names of the data folder's files, and its data files as backups and
// checks find them.

// The settings file, which also keeps the password.
extern const QString kSettingsFile;
// The archive of visitors.
extern const QString kArchiveFile;
// The year file of a year: "<year>.vis".
QString yearFileName(const QString& year);
// The folder of documents of the visitor stored at that 1-based position:
// "Visitatore_12" for record 12.
QString linkedFolderName(int position);

// "<yyyy>.vis"
bool isYearFileName(const QString& name);
// The n of "Visitatore_<n>" (n from 1); none for any other name.
std::optional<qint64> linkedFolderNumber(const QString& name);

// The year files of the data folder, plain files only (no link), by name.
QStringList yearFiles(const FolderGate& gate);
// The linked folders of the data folder, plain folders only (no link), by their number.
QStringList linkedFolders(const FolderGate& gate);

} // namespace quarvenda
