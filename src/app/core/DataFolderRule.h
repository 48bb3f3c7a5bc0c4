#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarvenda {

// Where the program keeps its data, in this order: the folder given with
// "--cartella DIR"; the executable's folder when it holds the access
// settings file, as a portable installation does; otherwise the user's own
// data folder. An installed program's folder is never written to, since it
// holds no settings file.
struct DataFolderChoice {
    enum From { Option, Portable, PerUser } from;
    QString folder; // absolute
};

// The folder of "--cartella DIR" or "--cartella=DIR"; none without one, an
// empty text when the option names no folder.
std::optional<QString> folderOption(const QStringList& arguments);

DataFolderChoice chooseDataFolder(const QStringList& arguments, const QString& executableFolder,
                                  const QString& perUserFolder);

// Makes the folder when it is missing and gives it the access settings file
// with the installation's password when it has none; a file already there
// is kept as it is. Returns whether it wrote the file. Throws IoError.
bool prepareDataFolder(const QString& folder, const QString& initialPassword);

} // namespace quarvenda
