#pragma once

#include "widgets/HelpTopic.h"

namespace quarvenda {

// What the strip on top of the register's windows says.
extern const QString kRegisterArea;

// The help of the visit register, shown by the year selection and the visit form.
HelpTopic registerHelp();

} // namespace quarvenda
