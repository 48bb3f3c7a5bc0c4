/*
 * Keeps the retention limit in the settings file and turns it into a cutoff date, with 0 standing
 * for no limit.
 */
#include "Retention.h"

namespace quarvenda {

const QString kPrivacySection = QStringLiteral("Protezione dati");

namespace {
const QString kMonthsKey = QStringLiteral("Conserva mesi");
}

int readRetentionMonths(SettingsStore& settings) {
    bool ok = false;
    const int months =
        settings.read(kPrivacySection, kMonthsKey).value_or(QString()).trimmed().toInt(&ok);
    return ok && months > 0 ? months : 0;
}

void writeRetentionMonths(SettingsStore& settings, int months) {
    settings.write(kPrivacySection, kMonthsKey, QString::number(std::max(0, months)));
}

std::optional<QDate> retentionCutoff(int months, const QDate& today) {
    if (months <= 0)
        return std::nullopt;
    // addMonths falls back to the month's last day: 31 March 2026 less one month is 28 February
    // 2026.
    return today.addMonths(-months);
}

} // namespace quarvenda
