#pragma once

#include "common/SettingsStore.h"

#include <QDate>

#include <optional>

namespace quarvenda {

// How long the personal data of visits is kept, in a section of our own of
// the settings file: "[Protezione dati]" with "Conserva mesi" (0, the
// default, keeps them without limit).
extern const QString kPrivacySection;

// A value that is missing or no whole number of months reads as 0. Throws IoError.
int readRetentionMonths(SettingsStore& settings);
void writeRetentionMonths(SettingsStore& settings, int months);

// The first day whose visits keep their personal data; none without a limit.
std::optional<QDate> retentionCutoff(int months, const QDate& today);

} // namespace quarvenda
