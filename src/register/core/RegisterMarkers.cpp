/*
 * Turns register enum values into marker words; an opener other than Registro, and a menu value
 * outside the switch, give an empty QString, so callers must accept one.
 */
#include "RegisterMarkers.h"

namespace quarvenda {

QString markerWord(RegisterMenuNext next) {
    switch (next) {
    case RegisterMenuNext::Avvio:
        return QStringLiteral("avvio");
    case RegisterMenuNext::Registro:
        return QStringLiteral("registro");
    case RegisterMenuNext::Statistiche:
        return QStringLiteral("statistiche_vis");
    }
    return {};
}

QString markerWord(VisitSearchOpener opener) {
    return opener == VisitSearchOpener::Registro ? QStringLiteral("registro") : QString();
}

} // namespace quarvenda
