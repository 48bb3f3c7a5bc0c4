/*
 * Pairs the summary and statistics help texts with the one area title that both topics share.
 */
#include "ReportsHelp.h"

namespace quarvenda {

const QString kReportsArea = QStringLiteral("Riepilogo Visite · periodi e statistiche");

HelpTopic summaryHelp() {
    return helpTopic(QStringLiteral(":/help/riepilogo.txt"), kReportsArea);
}

HelpTopic statisticsHelp() {
    return helpTopic(QStringLiteral(":/help/statistiche.txt"), kReportsArea);
}

} // namespace quarvenda
