/*
 * Pairs the archive form's help text, a bundled Qt resource, with the strip's wording.
 */
#include "ArchiveHelp.h"

namespace quarvenda {

const QString kArchiveArea = QStringLiteral("Archivio Anagrafico · Visitatori e contatti");

HelpTopic archiveHelp() {
    return helpTopic(QStringLiteral(":/help/anagrafica.txt"), kArchiveArea);
}

} // namespace quarvenda
