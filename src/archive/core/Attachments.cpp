/*
 * Decides whether an attachment path can be stored in a card and whether a stored one can be
 * opened; no result means no objection.
 */
#include "Attachments.h"

#include "ArchiveTexts.h"
#include "common/Cp1252.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

QString markerWord(AttachmentsOpener opener) {
    return opener == AttachmentsOpener::Anagrafica ? QStringLiteral("anagrafica") : QString();
}

std::optional<QString> attachmentPathProblem(const QString& path) {
    const int capacity = TSchedaAnagrafica::layout().capacity(TSchedaAnagrafica::File01);
    // A character outside the code page does not survive the round trip, so the texts differ. Past
    // this point one byte stands for one character.
    if (fromCp1252(toCp1252(path)) != path)
        return kAttachmentPathBeyondCodePage;
    if (toCp1252(path).size() > capacity)
        return attachmentPathTooLong(capacity);
    return std::nullopt;
}

std::optional<QString> attachmentOpenProblem(const QString& path) {
    const QFileInfo file(path);
    if (QDir::isAbsolutePath(path) && file.isFile())
        return std::nullopt;
    return attachmentNotFound(path);
}

} // namespace quarvenda
