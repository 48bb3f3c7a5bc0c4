#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures of the work on personal data.
inline const QLoggingCategory& privacyLog() {
    static const QLoggingCategory category("quarvenda.privacy");
    return category;
}

} // namespace quarvenda
