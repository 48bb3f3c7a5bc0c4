#pragma once

#include <QString>

namespace quarvenda {

// The folder of the executable: every file the program reads or writes lives
// in it, so every path is built here.
class ProgramFolder {
public:
    ProgramFolder() = default;
    // Takes the folder with or without its final separator.
    explicit ProgramFolder(const QString& path);

    // Ends with a separator.
    const QString& path() const { return m_path; }
    QString file(const QString& name) const { return m_path + name; }

private:
    QString m_path;
};

} // namespace quarvenda
