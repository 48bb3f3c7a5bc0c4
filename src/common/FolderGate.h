#pragma once

#include <QByteArray>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <sys/types.h>

namespace quarvenda {

// A descriptor of an open file or folder, closed when it goes.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : m_fd(fd) {}
    Fd(Fd&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Fd& operator=(Fd&& other) noexcept;
    ~Fd();
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;

    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    explicit operator bool() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// Where a path leads: the folder that holds its last step, open, and the
// name of that step in it. Every step is taken relative to `folder`.
struct Place {
    int folder = -1; // the gate's own handle, or `owned`
    Fd owned;        // a folder opened on the way, when the step is deeper
    QByteArray leaf; // the last step's name, as the system spells it
    QString path;    // the whole path, for messages

    // The name `leaf` in a folder already open, named `path` in messages.
    static Place in(int folder, const QString& leaf, const QString& path);
};

// What stands at a name, looked at without following a link.
enum class Standing { Missing, File, Folder, Link, Other };

// The data folder, opened once: every step into it is taken from that
// handle one name at a time, never through a symbolic link, so that a link
// or a name swapped on the way leads nowhere outside it. A path outside the
// folder (a backup folder, a zip the operator chose) is taken from its own
// folder, opened as named, and its last step is never a link either.
//
// Refusals throw IoError: Link (`subject` the path up to the link) for a
// link on the way or at the name, NotAFile for a step that should be a
// folder and is not, Access for anything else.
class FolderGate {
public:
    explicit FolderGate(const QString& folder);
    FolderGate(const FolderGate&) = delete;
    FolderGate& operator=(const FolderGate&) = delete;

    // Cleaned, without a final separator.
    const QString& path() const { return m_path; }

    // The steps of `path` below the folder ("2014.vis", "Visitatore_2/a.pdf");
    // none for a path outside it or the folder itself.
    std::optional<QString> nameInside(const QString& path) const;

    Place placeOf(const QString& path) const;
    // Opens the last step of the place (flags as open(2), never following a link).
    static Fd open(const Place& place, int flags, mode_t mode = 0666);
    // The same for a plain file that must be there: whatever else stands at
    // the name (a pipe would block the open for good) throws IoError NotAFile.
    static Fd openPlainFile(const Place& place, int flags);
    // Makes sure what `fd` opened without blocking is a plain file, then lets
    // its reads and writes block again; IoError NotAFile names `path`.
    static void keepPlainFile(const Fd& fd, const QString& path);
    // The folder at `path`, readable for a listing.
    Fd openFolder(const QString& path) const;
    // Makes each missing folder on the way to `path` and `path` itself, and
    // says which it made, the outermost first.
    QStringList makeFolders(const QString& path) const;

    static Standing look(const Place& place, struct stat* found = nullptr);
    // Removes what stands at the place: a link itself (never where it
    // leads), a file, or a folder with everything in it; nothing there is
    // no failure.
    static void removeAll(const Place& place);
    // The names in an open folder, "." and ".." left out, in no order.
    static QStringList names(int folder);

    // The handle on the folder itself; -1 while it cannot be opened. Opened
    // anew when the folder's name has come to lead to another folder (a
    // stick put back, a share mounted again).
    int handle() const;

private:
    QString m_path;
    mutable QMutex m_mutex;
    mutable Fd m_fd;
    mutable std::vector<Fd> m_retired; // handles on a folder no longer at its name
};

} // namespace quarvenda
