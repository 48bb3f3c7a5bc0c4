/*
 * Turns paths into an open folder plus a last name, and does the file work relative to that folder
 * with the system's "at" calls. placeOf asks nameInside whether a path lies in the data folder,
 * then walks down from handle one step at a time; open, look and removeAll work on the resulting
 * Place. A Place may borrow the gate's own descriptor, so it must not outlive the gate. Failures
 * leave as IoError carrying the system's error number.
 */
#include "FolderGate.h"

#include "IoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace quarvenda {

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        // The descriptor held so far is closed before the new one is taken over; the check for
        // self-assignment keeps an object from closing its own.
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = std::exchange(other.m_fd, -1);
    }
    return *this;
}

Fd::~Fd() {
    if (m_fd >= 0)
        ::close(m_fd);
}

namespace {

QString systemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// What the system said about a step, with its errno kept.
IoError failure(const QString& what, const QString& path, int error,
                IoError::Kind kind = IoError::Access) {
    return IoError(what + QStringLiteral(": ") + systemError(error), kind, std::nullopt, path)
        .withSystemError(error);
}

Standing standingOf(const struct stat& st) {
    if (S_ISREG(st.st_mode))
        return Standing::File;
    if (S_ISDIR(st.st_mode))
        return Standing::Folder;
    if (S_ISLNK(st.st_mode))
        return Standing::Link;
    return Standing::Other;
}

// Why `step` in `folder` could not be taken: a link, something that is no
// folder, or what the system said.
IoError refusal(int folder, const QByteArray& step, const QString& upTo, int error) {
    // Called after a failed open, whose error number alone does not tell a link from a plain file:
    // both can give ENOTDIR when a folder was asked for. A second look at the name, without
    // following it, decides which refusal is thrown.
    struct stat st {};
    if (::fstatat(folder, step.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(st.st_mode))
            return IoError(QStringLiteral("%1 is a link").arg(upTo), IoError::Link, std::nullopt,
                           upTo)
                .withSystemError(error);
        if (error == ENOTDIR)
            return IoError(QStringLiteral("%1 is no folder").arg(upTo), IoError::NotAFile,
                           std::nullopt, upTo)
                .withSystemError(error);
    }
    return failure(QStringLiteral("cannot reach %1").arg(upTo), upTo, error);
}

} // namespace

FolderGate::FolderGate(const QString& folder)
    : m_path(QDir::cleanPath(QFileInfo(folder).absoluteFilePath())) {
    // A folder that cannot be opened yet does not fail the construction. The handle stays empty
    // and is tried again at each later call.
    handle();
}

int FolderGate::handle() const {
    const QMutexLocker locker(&m_mutex);
    const QByteArray native = QFile::encodeName(m_path);
    // The folder itself may be a link the operator chose. Its name is looked
    // at again only to see whether it still leads to the folder held: a stick
    // pulled out and put back is a new folder under the same name, and the
    // old handle leads nowhere. What is below it is never named again.
    struct stat named {
    }, held{};
    // Device and inode together identify the folder. If the name leads nowhere at the moment, the
    // handle already held is kept; if it leads to another folder, the old handle moves to
    // m_retired, which leaves m_fd empty and makes the open below run.
    if (m_fd && ::stat(native.constData(), &named) == 0 &&
        (::fstat(m_fd.get(), &held) != 0 || held.st_dev != named.st_dev ||
         held.st_ino != named.st_ino))
        // Kept open: a step of another thread may be using it this moment.
        m_retired.push_back(std::move(m_fd));
    if (!m_fd)
        m_fd = Fd(::open(native.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    return m_fd.get();
}

std::optional<QString> FolderGate::nameInside(const QString& path) const {
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // The separator at the end keeps a neighbour out: for "/data" the path "/database/x" is
    // outside, while "/data/a/../b.vis" gives "b.vis". The comparison is on cleaned text alone and
    // does not look at the disk.
    const QString root = m_path.endsWith(u'/') ? m_path : m_path + u'/';
    if (!clean.startsWith(root) || clean.size() == root.size())
        return std::nullopt;
    return clean.mid(root.size());
}

Place FolderGate::placeOf(const QString& path) const {
    Place place;
    place.path = path;
    const std::optional<QString> name = nameInside(path);
    if (!name) {
        // Outside the data folder links on the way are followed, since the parent folder is opened
        // by its full name.
        const QFileInfo info(path);
        place.owned = Fd(::open(QFile::encodeName(info.absolutePath()).constData(),
                                O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!place.owned)
            throw failure(QStringLiteral("cannot reach the folder of %1").arg(path), path, errno);
        place.folder = place.owned.get();
        place.leaf = QFile::encodeName(info.fileName());
        return place;
    }
    place.folder = handle();
    if (place.folder < 0)
        throw failure(QStringLiteral("cannot reach the data folder %1").arg(m_path), m_path, errno);
    const QStringList steps = name->split(u'/', Qt::SkipEmptyParts);
    QString walked = m_path;
    // Stops before the last step, which becomes the leaf: "Visitatore_2/a.pdf" opens
    // "Visitatore_2" and leaves "a.pdf" unopened. nameInside gives no empty name, so there is a
    // last step to take.
    for (qsizetype i = 0; i + 1 < steps.size(); ++i) {
        const QByteArray step = QFile::encodeName(steps[i]);
        walked += u'/' + steps[i];
        Fd next(::openat(place.folder, step.constData(),
                         O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            throw refusal(place.folder, step, walked, errno);
        // The next folder was opened relative to the previous one, so the previous may be closed
        // only now, which this assignment does. `folder` must then be set again, as its old number
        // is no longer valid.
        place.owned = std::move(next);
        place.folder = place.owned.get();
    }
    place.leaf = QFile::encodeName(steps.last());
    return place;
}

Fd FolderGate::open(const Place& place, int flags, mode_t mode) {
    Fd fd(::openat(place.folder, place.leaf.constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!fd) {
        // Saved at once, because the calls that build the message may change errno.
        const int error = errno;
        if (error == ELOOP || error == ENOTDIR)
            throw refusal(place.folder, place.leaf, place.path, error);
        throw failure(QStringLiteral("cannot open %1").arg(place.path), place.path, error,
                      error == EISDIR ? IoError::NotAFile : IoError::Access);
    }
    return fd;
}

Place Place::in(int folder, const QString& leaf, const QString& path) {
    Place place;
    // The descriptor is only borrowed: the caller keeps it open for as long as the Place is used.
    place.folder = folder;
    place.leaf = QFile::encodeName(leaf);
    place.path = path;
    return place;
}

void FolderGate::keepPlainFile(const Fd& fd, const QString& path) {
    struct stat st {};
    // Asks the open descriptor, not the name, so the file checked is the very one that will be
    // read or written.
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
        throw IoError(QStringLiteral("%1 is no plain file").arg(path), IoError::NotAFile,
                      std::nullopt, path);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
}

Fd FolderGate::openPlainFile(const Place& place, int flags) {
    // Without O_NONBLOCK, opening a pipe for reading would wait for a writer before its kind could
    // be checked.
    Fd fd = open(place, flags | O_NONBLOCK);
    keepPlainFile(fd, place.path);
    return fd;
}

Fd FolderGate::openFolder(const QString& path) const {
    // The data folder itself has no name inside the gate, so placeOf would treat it as an outside
    // path. It is reopened as "." from the handle instead, because an O_PATH descriptor cannot be
    // listed.
    if (QDir::cleanPath(QFileInfo(path).absoluteFilePath()) == m_path) {
        Fd fd(::openat(handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (!fd)
            throw failure(QStringLiteral("cannot open %1").arg(path), path, errno);
        return fd;
    }
    return open(placeOf(path), O_RDONLY | O_DIRECTORY);
}

QStringList FolderGate::makeFolders(const QString& path) const {
    const std::optional<QString> name = nameInside(path);
    if (!name)
        throw failure(QStringLiteral("%1 is not in the data folder").arg(path), path, EXDEV);
    const QStringList steps = name->split(u'/', Qt::SkipEmptyParts);
    QString walked = m_path;
    int folder = handle();
    Fd owned;
    QStringList made;
    for (const QString& part : steps) {
        const QByteArray step = QFile::encodeName(part);
        walked += u'/' + part;
        // Making first and accepting EEXIST leaves no gap between a check and the making, even if
        // another process makes the same folder. What already stood there may be a file or a link,
        // which the open that follows refuses.
        if (::mkdirat(folder, step.constData(), 0777) == 0)
            made << walked;
        else if (errno != EEXIST)
            throw failure(QStringLiteral("cannot make %1").arg(walked), walked, errno);
        Fd next(::openat(folder, step.constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (!next)
            throw refusal(folder, step, walked, errno);
        owned = std::move(next);
        folder = owned.get();
    }
    return made;
}

Standing FolderGate::look(const Place& place, struct stat* found) {
    struct stat st {};
    if (::fstatat(place.folder, place.leaf.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) {
        // Only a missing name is an answer; other errors throw. `found` is left unwritten in both
        // cases.
        if (errno == ENOENT)
            return Standing::Missing;
        throw failure(QStringLiteral("cannot look at %1").arg(place.path), place.path, errno);
    }
    if (found)
        *found = st;
    return standingOf(st);
}

void FolderGate::removeAll(const Place& place) {
    // Contents go first, since AT_REMOVEDIR removes only an empty folder. The names are gathered
    // in full before the first removal, and each is taken relative to the open folder. A link is
    // no Folder to look, so it falls through to the plain unlink below.
    if (look(place) == Standing::Folder) {
        const Fd folder = open(place, O_RDONLY | O_DIRECTORY);
        for (const QString& name : names(folder.get()))
            removeAll(Place::in(folder.get(), name, place.path + u'/' + name));
        if (::unlinkat(place.folder, place.leaf.constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
            throw failure(QStringLiteral("cannot remove %1").arg(place.path), place.path, errno);
        return;
    }
    if (::unlinkat(place.folder, place.leaf.constData(), 0) != 0 && errno != ENOENT)
        throw failure(QStringLiteral("cannot remove %1").arg(place.path), place.path, errno);
}

// The duplicated descriptor shares its reading position with `folder`, hence the rewind: a second
// listing of the same folder starts from the first name again.
QStringList FolderGate::names(int folder) {
    QStringList found;
    // The listing reads from a descriptor of its own: closedir closes it.
    const int own = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        throw failure(QStringLiteral("cannot list a folder"), {}, errno);
    DIR* dir = ::fdopendir(own);
    if (!dir) {
        const int error = errno;
        ::close(own);
        throw failure(QStringLiteral("cannot list a folder"), {}, error);
    }
    ::rewinddir(dir);
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared before each call, as the work in the loop may set it.
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            found << QFile::decodeName(entry->d_name);
        errno = 0;
    }
    // Kept before closedir, which may change errno.
    const int error = errno;
    ::closedir(dir);
    if (error != 0)
        throw failure(QStringLiteral("cannot list a folder"), {}, error);
    return found;
}

} // namespace quarvenda
