#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures the windows' shared machinery meets: long work, forms, printing.
inline const QLoggingCategory& windowsLog() {
    static const QLoggingCategory category("quarvenda.windows");
    return category;
}

} // namespace quarvenda
