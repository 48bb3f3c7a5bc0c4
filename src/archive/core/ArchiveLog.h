#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures of the visitor archive.
inline const QLoggingCategory& archiveLog() {
    static const QLoggingCategory category("quarvenda.archive");
    return category;
}

} // namespace quarvenda
