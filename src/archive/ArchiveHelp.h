#pragma once

#include <QStringList>

namespace quarvenda {

// The help of the visitor archive form.
extern const QString kArchiveHelpTitle;
QStringList archiveHelp();

} // namespace quarvenda
