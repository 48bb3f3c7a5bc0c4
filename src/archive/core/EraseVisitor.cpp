/*
 * Empties a visitor's record, then removes the linked folder. If the save throws, the folder is
 * not touched; if the removal throws, the record is already blank.
 */
#include "EraseVisitor.h"

#include "Attachments.h"
#include "TSchedaAnagrafica.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"

#include <QDir>

namespace quarvenda {

VisitorTexts eraseVisitor(const QString& archivePath, int position, const QString& programFolder,
                          DiskSteps& disk) {
    VisitorTexts erased;
    updateRecord(
        archivePath, TSchedaAnagrafica::layout(), position,
        [&](CountedRecord& card) {
            // Must come before the blank card is assigned, or the caller would get back empty
            // texts.
            erased = recordTexts<TSchedaAnagrafica>(card.bytes());
            card = TSchedaAnagrafica();
            return true;
        },
        disk);
    const QString folder = QDir(programFolder).filePath(linkedFolderName(position));
    // A link in the folder's place goes, and nothing of where it leads.
    try {
        FolderGate::removeAll(disk.gate().placeOf(folder));
    } catch (const IoError& failure) {
        // Rethrown to carry the folder's path and the Access kind, keeping the original message
        // and system error.
        throw IoError(QString::fromStdString(failure.what()), IoError::Access, std::nullopt, folder)
            .withSystemError(failure.systemError());
    }
    return erased;
}

} // namespace quarvenda
