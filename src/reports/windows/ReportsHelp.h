#pragma once

#include "widgets/HelpTopic.h"

namespace quarvenda {

// What the strip on top of the summaries' windows says.
extern const QString kReportsArea;

HelpTopic summaryHelp();
HelpTopic statisticsHelp();

} // namespace quarvenda
