#pragma once

#include "SettingsStore.h"

namespace quarvenda {

// An INI text file. A write replaces only its own value and leaves every
// other line as it stands; the file is replaced whole through a temporary
// file, so a failure leaves the old file in force.
class IniFile : public SettingsStore {
public:
    explicit IniFile(QString path);
    std::optional<QString> read(const QString& section, const QString& key) override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    QString m_path;
};

} // namespace quarvenda
