#pragma once

#include "widgets/HelpTopic.h"

namespace quarvenda {

// The help of the start menu: a look at the whole program, with the
// installation's password.
HelpTopic overviewHelp(const QString& initialPassword);

} // namespace quarvenda
