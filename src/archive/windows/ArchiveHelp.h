#pragma once

#include "widgets/HelpTopic.h"

namespace quarvenda {

// What the strip on top of the archive's windows says.
extern const QString kArchiveArea;

// The help of the visitor archive form.
HelpTopic archiveHelp();

} // namespace quarvenda
