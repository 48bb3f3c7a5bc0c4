#pragma once

#include "common/SettingsStore.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace quarvenda {

// Where the password lives in the settings file: section "Accesso", key
// "Valore".
extern const QString kAccessSection;
extern const QString kAccessKey;

// The letters a to z upper-cased, then trimmed.
QString normalisePassword(const QString& typed);

// A changed password is stored as a salted, slow one-way hash, still as
// upper-case hexadecimal digits: "00", a version, the iteration count, the
// salt and the PBKDF2-HMAC-SHA256 key. No scramble of a trimmed password
// begins with "00", so the two forms never mix.
QString hashedPassword(const QString& normalised, const QByteArray& salt, int iterations);
constexpr int kHashIterations = 100000;
// The counts a stored value may carry: the slowest still answers the login
// in about a second.
constexpr int kMinHashIterations = 10000;
constexpr int kMaxHashIterations = 600000;
// A new hashed value with a fresh random salt.
QString storedForm(const QString& normalised);

// PBKDF2 with HMAC-SHA256.
QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length);

enum class PasswordCheck { Match, NoMatch, Unreadable };

// The typed password against the stored value: a hashed value, or a scramble
// (read back and trimmed, never upper-cased). A missing value never matches;
// a value that cannot be read is Unreadable.
PasswordCheck checkPassword(const std::optional<QString>& stored, const QString& typed);

// Reads the value and checks the typed password; Unreadable also when the
// store cannot be read.
PasswordCheck checkStoredPassword(SettingsStore& store, const QString& typed);

// The warning for a new password the store cannot carry: more than 255
// characters, or one that Windows-1252 cannot hold; none when it is fine.
std::optional<QString> newPasswordProblem(const QString& normalised);

} // namespace quarvenda
