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

// `given` is the folder of "--cartella", when there is one.
DataFolderChoice chooseDataFolder(const std::optional<QString>& given,
                                  const QString& executableFolder, const QString& perUserFolder);

// The umask under which what the program makes in a folder of `folderMode`
// gets the folder's access: group-writable in a group-writable or setgid
// folder, readable by whoever may read the folder, never writable by others
// and never wider than the folder.
unsigned umaskFor(unsigned folderMode);

// Makes the folder when it is missing (private to the user for the per-user
// folder, which it also keeps private), sets this run's umask from it, and
// gives it the access settings file with the installation's password when it
// has none; a file already there is kept as it is. Returns whether it wrote
// the file. Throws IoError.
bool prepareDataFolder(const DataFolderChoice& where, const QString& initialPassword);

} // namespace quarvenda
