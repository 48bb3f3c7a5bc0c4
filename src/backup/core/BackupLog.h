#pragma once

#include <QLoggingCategory>

namespace quarvenda {

// Failures of the backups, their restore and the integrity check.
inline const QLoggingCategory& backupLog() {
    static const QLoggingCategory category("quarvenda.backup");
    return category;
}

} // namespace quarvenda
