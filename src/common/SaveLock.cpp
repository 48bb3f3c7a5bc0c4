#include "SaveLock.h"

#include "IoError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvenda {

namespace {

constexpr char kOwnerName[] = "proprietario";
constexpr char kAsideSuffix[] = ".via";
constexpr int kPollMs = 50;
constexpr qint64 kBelieveMs = 1000;
// Another desk that looked at a lock closes it at once; on a share the file
// cannot be removed until it has.
constexpr int kRemoveTries = 40;
constexpr int kRemovePauseMs = 50;
constexpr qsizetype kOwnerMax = 4096;

// What the owner file of a lock says: "pid\nhost\nprogram\ntoken\n".
struct Owner {
    enum State { Named, Unwritten, Unreadable } state = Unwritten;
    QByteArray text;
    qint64 pid = 0;
    QByteArray host;
    QByteArray token;
};

QByteArray errorText(int error) {
    return QByteArray(std::strerror(error));
}

QByteArray randomToken() {
    return QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}

QByteArray ownerText(const QByteArray& token) {
    return QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n' +
           QCoreApplication::applicationName().toUtf8() + '\n' + token + '\n';
}

// The lock folder itself, never through a link at its name.
Fd openLock(int folder, const QByteArray& lockDir) {
    return Fd(::openat(folder, lockDir.constData(),
                       O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
}

Owner readOwner(int folder, const QByteArray& lockDir) {
    Owner owner;
    const Fd lock = openLock(folder, lockDir);
    // Non-blocking: whatever stands there, the look never waits.
    const int fd =
        lock ? ::openat(lock.get(), kOwnerName, O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK)
             : -1;
    if (fd < 0) {
        owner.state = errno == ENOENT ? Owner::Unwritten : Owner::Unreadable;
        return owner;
    }
    QByteArray text(kOwnerMax, Qt::Uninitialized);
    qsizetype got = 0;
    struct stat st {};
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    while (regular && got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n > 0)
            got += n;
        else if (n < 0 && errno == EINTR)
            continue;
        else {
            regular = n == 0;
            break;
        }
    }
    ::close(fd);
    if (!regular) {
        owner.state = Owner::Unreadable;
        return owner;
    }
    owner.text = text.left(got);
    const QList<QByteArray> lines = owner.text.split('\n');
    bool number = false;
    if (lines.size() >= 4)
        owner.pid = lines[0].toLongLong(&number);
    // An empty file, or one that is not ours, is as good as none.
    if (number && !lines[3].isEmpty()) {
        owner.state = Owner::Named;
        owner.host = lines[1];
        owner.token = lines[3];
    }
    return owner;
}

bool writeOwner(int folder, const QByteArray& lockDir, const QByteArray& text) {
    const Fd lock = openLock(folder, lockDir);
    if (!lock)
        return false;
    const int fd = ::openat(lock.get(), kOwnerName,
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, text.constData(), size_t(text.size())) == text.size();
    const int writeError = errno;
    const bool closed = ::close(fd) == 0;
    errno = writeError;
    return written && closed;
}

bool processAlive(qint64 pid) {
    if (pid <= 0)
        return false;
    // EPERM: alive, under another account.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
}

// How long this program has seen the lock at `lockDir` just as it is now.
// Remembered across saves, so that a retried save goes on counting.
qint64 unchangedFor(const QByteArray& lockDir, const QByteArray& identity) {
    struct Sighting {
        QByteArray identity;
        QElapsedTimer since;
    };
    static QMutex mutex;
    static QHash<QByteArray, Sighting> seen;
    const QMutexLocker locker(&mutex);
    Sighting& s = seen[lockDir];
    if (s.identity != identity || !s.since.isValid()) {
        s.identity = identity;
        s.since.start();
    }
    return s.since.elapsed();
}

QByteArray identityOf(const Owner& owner, const struct stat& folder) {
    return QByteArray::number(int(owner.state)) + ':' + owner.text + ':' +
           QByteArray::number(qint64(folder.st_mtim.tv_sec)) + '.' +
           QByteArray::number(qint64(folder.st_mtim.tv_nsec));
}

bool isStale(const Owner& owner, qint64 unchangedMs, const LockTimes& times) {
    if (owner.state == Owner::Named && owner.host == QSysInfo::machineHostName().toUtf8() &&
        !processAlive(owner.pid))
        return true;
    return unchangedMs >=
           (owner.state == Owner::Unwritten ? times.unwrittenStaleMs : times.staleMs);
}

bool sameTaking(const Owner& a, const Owner& b) {
    return a.state == b.state && a.text == b.text;
}

// Removes a lock folder: its owner file, then the folder. On a share a desk
// that still has the owner file open keeps it for a moment.
bool removeLockFolder(int folder, const QByteArray& lockDir) {
    for (int i = 0; i < kRemoveTries; ++i) {
        const Fd lock = openLock(folder, lockDir);
        if (!lock && errno == ENOENT)
            return true;
        if (lock && ::unlinkat(lock.get(), kOwnerName, 0) != 0 && errno != ENOENT && errno != EBUSY)
            return false;
        if (::unlinkat(folder, lockDir.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT)
            return true;
        if (errno != EBUSY && errno != ENOTEMPTY)
            return false;
        QThread::msleep(kRemovePauseMs);
    }
    return false;
}

// Renames a lock back to its name, unless a new lock has taken the name.
bool putBack(int folder, const QByteArray& aside, const QByteArray& lockDir) {
    if (::renameat2(folder, aside.constData(), folder, lockDir.constData(), RENAME_NOREPLACE) == 0)
        return true;
    struct stat st {};
    // File systems without the no-replace rename (a FUSE share): look first.
    return (errno == EINVAL || errno == ENOSYS) &&
           ::fstatat(folder, lockDir.constData(), &st, AT_SYMLINK_NOFOLLOW) != 0 &&
           errno == ENOENT &&
           ::renameat(folder, aside.constData(), folder, lockDir.constData()) == 0;
}

enum class Moved { Removed, Gone, Refused, NotJudged };

// What became of a stale lock, and the name to remove by hand when it could not be moved.
struct Taken {
    Moved moved;
    QByteArray stuck = {};
};

// Whether a folder could not be emptied for want of rights, rather than
// because a desk still has its file open for a moment.
bool forbidden(int error) {
    return error == EACCES || error == EPERM || error == EROFS;
}

// A lock folder this account may move but not empty (another account's, in
// a folder that lets it rename but not remove what is inside): moved out of
// every later takeover's way under a name of its own. False when even that
// is refused.
bool moveOutOfTheWay(int folder, const QByteArray& aside) {
    const QByteArray kept = aside + '.' + randomToken();
    return ::renameat(folder, aside.constData(), folder, kept.constData()) == 0;
}

// Takes a stale lock away: renamed aside, only one desk gets it; if what
// moved is not the lock judged stale (it was replaced meanwhile), it goes
// back. The aside name is one and the same, so that what a desk killed
// midway leaves there is found by the next one; what stands there and this
// account cannot empty is moved on, so it never stands in a takeover's way.
Taken moveAside(int folder, const QByteArray& lockDir, const QByteArray& seenAs,
                const Owner& judged, const LockTimes& times) {
    const QByteArray aside = lockDir + kAsideSuffix;
    if (::renameat(folder, lockDir.constData(), folder, aside.constData()) != 0) {
        if (errno == ENOENT)
            return {Moved::Gone};
        if (errno != EEXIST && errno != ENOTEMPTY)
            return {Moved::Refused, lockDir};
        // Another desk's removal under way, or one that died midway: cleared
        // once it has stood still as long as an unwritten lock may.
        struct stat standing {};
        if (::fstatat(folder, aside.constData(), &standing, AT_SYMLINK_NOFOLLOW) == 0) {
            const Owner left = readOwner(folder, aside);
            if (unchangedFor(seenAs + kAsideSuffix, identityOf(left, standing)) >=
                    times.unwrittenStaleMs &&
                !removeLockFolder(folder, aside) && forbidden(errno) &&
                !moveOutOfTheWay(folder, aside))
                return {Moved::Refused, aside};
        }
        return {Moved::NotJudged};
    }
    if (!sameTaking(readOwner(folder, aside), judged)) {
        putBack(folder, aside, lockDir);
        return {Moved::NotJudged};
    }
    if (!removeLockFolder(folder, aside) && forbidden(errno) && !moveOutOfTheWay(folder, aside))
        return {Moved::Refused, aside};
    return {Moved::Removed};
}

} // namespace

QString saveLockPath(const QString& path) {
    return path + QStringLiteral(".lck");
}

SaveLock::SaveLock(const FolderGate& gate, const QString& path, int waitMs)
    : SaveLock(gate, path, LockTimes{waitMs}) {}

SaveLock::SaveLock(const FolderGate& gate, const QString& path, const LockTimes& times)
    : m_place(gate.placeOf(saveLockPath(path))), m_token(randomToken()) {
    const QString lockPath = saveLockPath(path);
    const int at = m_place.folder;
    const QByteArray& lock = m_place.leaf;
    const QString folderPath = QFileInfo(lockPath).path();
    const auto named = [&](const QByteArray& leaf) {
        return folderPath + u'/' + QFile::decodeName(leaf);
    };
    QElapsedTimer waited;
    waited.start();
    const auto busy = [&] {
        return IoError(QStringLiteral("%1 is being saved elsewhere").arg(path), IoError::Busy);
    };
    // What a share says for a moment (an I/O error, a folder being removed
    // seen as something else) is believed once it has lasted this long.
    const qint64 believeMs = std::min<qint64>(times.waitMs, kBelieveMs);
    QElapsedTimer noLock;
    // Once another desk's lock has been seen, what the share says while that
    // desk removes it (an I/O error on a share) is still that desk's save.
    bool seenStanding = false;
    for (;; QThread::msleep(kPollMs)) {
        if (::mkdirat(at, lock.constData(), 0777) == 0) {
            if (writeOwner(at, lock, ownerText(m_token)))
                return;
            const QByteArray why = errorText(errno);
            removeLockFolder(at, lock);
            throw IoError(QStringLiteral("cannot write the lock %1: %2")
                              .arg(lockPath, QString::fromLocal8Bit(why)));
        }
        const int made = errno;
        struct stat folder {};
        const bool standing =
            made == EEXIST && ::fstatat(at, lock.constData(), &folder, AT_SYMLINK_NOFOLLOW) == 0;
        seenStanding = seenStanding || made == EEXIST;
        if (made != EEXIST && made != EIO && made != EBUSY && made != EINTR)
            throw IoError(QStringLiteral("cannot lock %1: %2")
                              .arg(path, QString::fromLocal8Bit(errorText(made))))
                .withSystemError(made);
        if (standing && !S_ISDIR(folder.st_mode)) {
            if (!noLock.isValid())
                noLock.start();
            if (noLock.elapsed() >= believeMs)
                throw IoError(QStringLiteral("%1 is no lock").arg(lockPath), IoError::StuckLock,
                              std::nullopt, lockPath);
        } else if (standing) {
            noLock.invalidate();
            const Owner owner = readOwner(at, lock);
            const QByteArray seenAs = QFile::encodeName(lockPath);
            if (isStale(owner, unchangedFor(seenAs, identityOf(owner, folder)), times)) {
                const Taken taken = moveAside(at, lock, seenAs, owner, times);
                switch (taken.moved) {
                case Moved::Removed:
                case Moved::Gone:
                    continue;
                case Moved::Refused:
                    throw IoError(
                        QStringLiteral("cannot remove the stale lock %1").arg(named(taken.stuck)),
                        IoError::StuckLock, std::nullopt, named(taken.stuck));
                case Moved::NotJudged:
                    break;
                }
            }
        }
        if (waited.elapsed() >= times.waitMs) {
            if (!seenStanding)
                throw IoError(QStringLiteral("cannot lock %1: %2")
                                  .arg(path, QString::fromLocal8Bit(errorText(made))))
                    .withSystemError(made);
            throw busy();
        }
    }
}

SaveLock::~SaveLock() {
    // Removed where it stands, after a look that it is still ours: taken
    // over as stale (this desk hung) and made anew, it is another desk's.
    // Killed on the way, this desk leaves a lock the next one sees is dead.
    if (readOwner(m_place.folder, m_place.leaf).token == m_token)
        removeLockFolder(m_place.folder, m_place.leaf);
}

} // namespace quarvenda
