#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures of the visit register.
inline const QLoggingCategory& registerLog() {
    static const QLoggingCategory category("quarvenda.register");
    return category;
}

} // namespace quarvenda
