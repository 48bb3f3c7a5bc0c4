#include "SaveLock.h"

#include "IoError.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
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

constexpr char kOwnerName[] = "/proprietario";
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

Owner readOwner(const QByteArray& lockDir) {
    Owner owner;
    const QByteArray name = lockDir + kOwnerName;
    // Non-blocking: whatever stands there, the look never waits.
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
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

bool writeOwner(const QByteArray& lockDir, const QByteArray& text) {
    const QByteArray name = lockDir + kOwnerName;
    const int fd =
        ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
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
bool removeLockFolder(const QByteArray& folder) {
    const QByteArray owner = folder + kOwnerName;
    for (int i = 0; i < kRemoveTries; ++i) {
        if (::unlink(owner.constData()) != 0 && errno != ENOENT && errno != EBUSY)
            return false;
        if (::rmdir(folder.constData()) == 0 || errno == ENOENT)
            return true;
        if (errno != EBUSY && errno != ENOTEMPTY)
            return false;
        QThread::msleep(kRemovePauseMs);
    }
    return false;
}

// Renames a lock back to its name, unless a new lock has taken the name.
void putBack(const QByteArray& aside, const QByteArray& lockDir) {
    if (::renameat2(AT_FDCWD, aside.constData(), AT_FDCWD, lockDir.constData(), RENAME_NOREPLACE) ==
        0)
        return;
    struct stat st {};
    // File systems without the no-replace rename (a FUSE share): look first.
    if ((errno == EINVAL || errno == ENOSYS) && ::lstat(lockDir.constData(), &st) != 0 &&
        errno == ENOENT)
        ::rename(aside.constData(), lockDir.constData());
}

enum class Moved { Removed, Gone, Refused, NotJudged };

// Takes a stale lock away: renamed aside, only one desk gets it; if what
// moved is not the lock judged stale (it was replaced meanwhile), it goes
// back. The aside name is one and the same, so that what a desk killed
// midway leaves there is found by the next one.
Moved moveAside(const QByteArray& lockDir, const Owner& judged, const LockTimes& times) {
    const QByteArray aside = lockDir + kAsideSuffix;
    if (::rename(lockDir.constData(), aside.constData()) != 0) {
        if (errno == ENOENT)
            return Moved::Gone;
        if (errno != EEXIST && errno != ENOTEMPTY)
            return Moved::Refused;
        // Another desk's removal under way, or one that died midway: cleared
        // once it has stood still as long as an unwritten lock may.
        struct stat folder {};
        if (::lstat(aside.constData(), &folder) == 0) {
            const Owner left = readOwner(aside);
            if (unchangedFor(aside, identityOf(left, folder)) >= times.unwrittenStaleMs)
                removeLockFolder(aside);
        }
        return Moved::NotJudged;
    }
    if (!sameTaking(readOwner(aside), judged)) {
        putBack(aside, lockDir);
        return Moved::NotJudged;
    }
    removeLockFolder(aside);
    return Moved::Removed;
}

} // namespace

QString saveLockPath(const QString& path) {
    return path + QStringLiteral(".lck");
}

SaveLock::SaveLock(const QString& path, int waitMs) : SaveLock(path, LockTimes{waitMs}) {}

SaveLock::SaveLock(const QString& path, const LockTimes& times)
    : m_lockPath(QFile::encodeName(saveLockPath(path))), m_token(randomToken()) {
    const QString lockPath = saveLockPath(path);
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
        if (::mkdir(m_lockPath.constData(), 0777) == 0) {
            if (writeOwner(m_lockPath, ownerText(m_token)))
                return;
            const QByteArray why = errorText(errno);
            removeLockFolder(m_lockPath);
            throw IoError(QStringLiteral("cannot write the lock %1: %2")
                              .arg(lockPath, QString::fromLocal8Bit(why)));
        }
        const int made = errno;
        struct stat folder {};
        const bool standing = made == EEXIST && ::lstat(m_lockPath.constData(), &folder) == 0;
        seenStanding = seenStanding || made == EEXIST;
        if (made != EEXIST && made != EIO && made != EBUSY && made != EINTR)
            throw IoError(QStringLiteral("cannot lock %1: %2")
                              .arg(path, QString::fromLocal8Bit(errorText(made))));
        if (standing && !S_ISDIR(folder.st_mode)) {
            if (!noLock.isValid())
                noLock.start();
            if (noLock.elapsed() >= believeMs)
                throw IoError(QStringLiteral("%1 is no lock").arg(lockPath), IoError::StuckLock,
                              std::nullopt, lockPath);
        } else if (standing) {
            noLock.invalidate();
            const Owner owner = readOwner(m_lockPath);
            if (isStale(owner, unchangedFor(m_lockPath, identityOf(owner, folder)), times)) {
                switch (moveAside(m_lockPath, owner, times)) {
                case Moved::Removed:
                case Moved::Gone:
                    continue;
                case Moved::Refused:
                    throw IoError(QStringLiteral("cannot remove the stale lock %1").arg(lockPath),
                                  IoError::StuckLock, std::nullopt, lockPath);
                case Moved::NotJudged:
                    break;
                }
            }
        }
        if (waited.elapsed() >= times.waitMs) {
            if (!seenStanding)
                throw IoError(QStringLiteral("cannot lock %1: %2")
                                  .arg(path, QString::fromLocal8Bit(errorText(made))));
            throw busy();
        }
    }
}

SaveLock::~SaveLock() {
    // Removed where it stands, after a look that it is still ours: taken
    // over as stale (this desk hung) and made anew, it is another desk's.
    // Killed on the way, this desk leaves a lock the next one sees is dead.
    if (readOwner(m_lockPath).token == m_token)
        removeLockFolder(m_lockPath);
}

} // namespace quarvenda
