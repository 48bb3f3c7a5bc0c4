/*
 * Supplies the visit register's help topic and the caption of its area.
 */
#include "RegisterHelp.h"

namespace quarvenda {

const QString kRegisterArea = QStringLiteral("Archivio Visite · ingressi e uscite");

HelpTopic registerHelp() {
    return helpTopic(QStringLiteral(":/help/registro.txt"), kRegisterArea);
}

} // namespace quarvenda
