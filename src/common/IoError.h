#pragma once

#include <QString>

#include <optional>
#include <stdexcept>

namespace quarvenda {

// The one failure of file access; each window turns it into its own message.
class IoError : public std::runtime_error {
public:
    enum Kind {
        Access,      // the file could not be read or written
        Busy,        // another program kept the file for its own save too long
        MayBeStored, // a save failed and could not be taken back
        Damaged,     // an overwrite failed part-way and the old record could not be put back
        StuckLock,   // a lock file that is no lock stands in the way (`subject` names it)
        NotAFile,    // a folder, pipe or device stands at a data file's name (`subject`)
        Link,        // a symbolic link stands at a data file's name or on the way (`subject`)
        Changed,     // the record is no longer the one the card was read from (`position`)
        Unexpected,  // long work ended on something other than a file (memory, a fault)
    };
    explicit IoError(const QString& what, Kind kind = Access) : IoError(what, kind, {}, {}) {}
    IoError(const QString& what, Kind kind, std::optional<int> position, QString subject)
        : std::runtime_error(what.toStdString()), m_kind(kind), m_position(position),
          m_subject(std::move(subject)) {}

    Kind kind() const { return m_kind; }
    // The 1-based record the failure left behind: where a may-be-stored
    // record stands, or the one that may be damaged.
    std::optional<int> position() const { return m_position; }
    // The file the message must name, when it is not the record file.
    const QString& subject() const { return m_subject; }
    // What the system said (an errno), 0 when it said nothing.
    int systemError() const { return m_error; }
    IoError& withSystemError(int error) {
        m_error = error;
        return *this;
    }

private:
    Kind m_kind;
    std::optional<int> m_position;
    QString m_subject;
    int m_error = 0;
};

} // namespace quarvenda
