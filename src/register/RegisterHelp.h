#pragma once

#include <QStringList>

namespace quarvenda {

// The help of the visit register, shown by the year selection and the visit form.
extern const QString kRegisterHelpTitle;
QStringList registerHelp();

} // namespace quarvenda
