#include "EraseVisitor.h"

#include "Attachments.h"
#include "TSchedaAnagrafica.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/RecordStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace quarvenda {

VisitorTexts eraseVisitor(const QString& archivePath, int position, const QString& programFolder) {
    VisitorTexts erased;
    updateRecord(archivePath, TSchedaAnagrafica::layout(), position, [&](CountedRecord& card) {
        erased = recordTexts<TSchedaAnagrafica>(card.bytes());
        card = TSchedaAnagrafica();
        return true;
    });
    const QString folder = QDir(programFolder).filePath(linkedFolderName(position));
    const QFileInfo standing(folder);
    // A link in the folder's place goes, and nothing of where it leads.
    if (standing.isSymLink()) {
        if (!QFile::remove(folder))
            throw IoError(QStringLiteral("%1 could not be removed").arg(folder), IoError::Access,
                          std::nullopt, folder);
    } else if (standing.isDir() && !QDir(folder).removeRecursively())
        throw IoError(QStringLiteral("%1 could not be removed").arg(folder), IoError::Access,
                      std::nullopt, folder);
    return erased;
}

} // namespace quarvenda
