#pragma once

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

// The year files of the folder, plain files only, by name.
QStringList yearFiles(const QString& folder);
// The linked folders of the folder, plain folders only, by their number.
QStringList linkedFolders(const QString& folder);

} // namespace quarvenda
