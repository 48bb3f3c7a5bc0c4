#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures at start-up and of the access password.
inline const QLoggingCategory& appLog() {
    static const QLoggingCategory category("quarvenda.app");
    return category;
}

} // namespace quarvenda
