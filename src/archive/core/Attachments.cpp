#include "Attachments.h"

#include "common/Cp1252.h"

namespace quarvenda {

QString linkedFolderName(int position) {
    return QStringLiteral("Visitatore_") + QString::number(position);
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

} // namespace quarvenda
