#pragma once

#include "IoError.h"

#include <QLoggingCategory>

#include <exception>

namespace quarvenda {

// Failures of the shared file machinery. Each subsystem has a category of
// its own beside it; what they say goes to the per-user log (FailureLog).
// A log line names files and what failed, never a person's data: no name,
// code or record text is ever put into one.
inline const QLoggingCategory& commonLog() {
    static const QLoggingCategory category("quarvenda.common");
    return category;
}

// A failure as the log tells it: its kind, the file it names, what the
// system said and the developer's text.
QString failureDetail(const IoError& failure);
// The same without the file and the text, for a failure whose path is named
// after what is printed or chosen (a visitor's card), where a name may stand.
QString failureCause(const IoError& failure);
// Anything else thrown, by its what().
QString failureDetail(const std::exception& failure);

} // namespace quarvenda
