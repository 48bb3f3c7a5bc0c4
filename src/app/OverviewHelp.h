#pragma once

#include <QStringList>

namespace quarvenda {

// The help of the start menu: a look at the whole program.
extern const QString kOverviewHelpTitle;
QStringList overviewHelp();

} // namespace quarvenda
