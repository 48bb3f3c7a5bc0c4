#include "Attachments.h"

#include "common/Cp1252.h"

#include <QDir>
#include <QFileInfo>

namespace quarvenda {

QString markerWord(AttachmentsOpener opener) {
    return opener == AttachmentsOpener::Anagrafica ? QStringLiteral("anagrafica") : QString();
}

std::optional<QString> attachmentPathProblem(const QString& path) {
    const int capacity = TSchedaAnagrafica::layout().capacity(TSchedaAnagrafica::File01);
    if (fromCp1252(toCp1252(path)) != path)
        return QStringLiteral("Attenzione: il percorso del file scelto contiene caratteri che "
                              "l'archivio non può conservare (per esempio lettere greche o "
                              "cirilliche, o simboli grafici).\n\r\n\rSpostare o rinominare il "
                              "file, oppure la cartella che lo contiene, e sceglierlo di nuovo.");
    if (toCp1252(path).size() > capacity)
        return QStringLiteral("Attenzione: il percorso del file scelto è troppo lungo: l'archivio "
                              "ne conserva al massimo %1 caratteri.\n\r\n\rSpostare il file in una "
                              "cartella con un percorso più breve e sceglierlo di nuovo.")
            .arg(capacity);
    return std::nullopt;
}

std::optional<QString> attachmentOpenProblem(const QString& path) {
    const QFileInfo file(path);
    if (QDir::isAbsolutePath(path) && file.isFile())
        return std::nullopt;
    return QStringLiteral("Attenzione: il file allegato \"%1\" non esiste oppure non è indicato "
                          "con il percorso completo di un file di questo computer.\n\r\n\r"
                          "Sceglierlo di nuovo con il pulsante Sfoglia.")
        .arg(path);
}

} // namespace quarvenda
