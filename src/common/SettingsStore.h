#pragma once

#include <QString>

#include <optional>

namespace quarvenda {

// Named values kept in sections, such as the access settings file.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    // The value, or nothing when the section or key is missing. Throws IoError.
    virtual std::optional<QString> read(const QString& section, const QString& key) = 0;
    // Keeps every other section and key as it was. Throws IoError.
    virtual void write(const QString& section, const QString& key, const QString& value) = 0;
};

} // namespace quarvenda
