#include "OverviewHelp.h"

namespace quarvenda {

HelpTopic overviewHelp() {
    return helpTopic(QStringLiteral(":/help/panoramica.txt"), QString());
}

} // namespace quarvenda
