#include "DataFolderRule.h"

#include "AccessPassword.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "common/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

namespace {
const QString kOption = QStringLiteral("--cartella");
}

std::optional<QString> folderOption(const QStringList& arguments) {
    // The first argument is the program itself.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        if (a == kOption)
            return i + 1 < arguments.size() ? arguments[i + 1] : QString();
        if (a.startsWith(kOption + u'='))
            return a.mid(kOption.size() + 1);
    }
    return std::nullopt;
}

DataFolderChoice chooseDataFolder(const QStringList& arguments, const QString& executableFolder,
                                  const QString& perUserFolder) {
    if (const std::optional<QString> given = folderOption(arguments))
        return {DataFolderChoice::Option,
                given->isEmpty() ? QString()
                                 : QDir::cleanPath(QFileInfo(*given).absoluteFilePath())};
    if (QFileInfo(ProgramFolder(executableFolder).file(kAccessFile)).isFile())
        return {DataFolderChoice::Portable, QDir::cleanPath(executableFolder)};
    return {DataFolderChoice::PerUser, QDir::cleanPath(perUserFolder)};
}

bool prepareDataFolder(const QString& folder, const QString& initialPassword) {
    if (!QDir().mkpath(folder))
        throw IoError(QStringLiteral("%1 could not be made").arg(folder), IoError::Access,
                      std::nullopt, folder);
    const QString path = ProgramFolder(folder).file(kAccessFile);
    if (QFileInfo::exists(path))
        return false;
    IniFile(path).write(kAccessSection, kAccessKey, storedForm(normalisePassword(initialPassword)));
    return true;
}

} // namespace quarvenda
