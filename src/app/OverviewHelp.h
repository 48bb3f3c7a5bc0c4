#pragma once

#include "widgets/HelpTopic.h"

namespace quarvenda {

// The help of the start menu: a look at the whole program.
HelpTopic overviewHelp();

} // namespace quarvenda
