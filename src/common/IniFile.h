#pragma once

#include "SettingsStore.h"

namespace quarvenda {

class DiskSteps;

// An INI text file of the data folder, reached through the disk's gate (a
// link at its name is refused, not followed). A write replaces only its own
// value and leaves every other line as it stands; the file is replaced whole
// through a temporary file, so a failure leaves the old file in force.
class IniFile : public SettingsStore {
public:
    IniFile(DiskSteps& disk, QString path);
    std::optional<QString> read(const QString& section, const QString& key) override;
    void write(const QString& section, const QString& key, const QString& value) override;

private:
    DiskSteps& m_disk;
    QString m_path;
};

} // namespace quarvenda
