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
constexpr int kPollMs = 50;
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

// Removes a lock folder that was renamed aside; a desk that still has its
// owner file open keeps it for a moment.
bool removeAside(const QByteArray& aside) {
    const QByteArray owner = aside + kOwnerName;
    for (int i = 0; i < kRemoveTries; ++i) {
        if (::unlink(owner.constData()) != 0 && errno != ENOENT && errno != EBUSY)
            return false;
        if (::rmdir(aside.constData()) == 0 || errno == ENOENT)
            return true;
        if (errno != EBUSY && errno != ENOTEMPTY)
            return false;
        QThread::msleep(kRemovePauseMs);
    }
    return false;
}

// Aside folders that could not be removed yet, tried again at each release.
QMutex& leftoverMutex() {
    static QMutex mutex;
    return mutex;
}

QList<QByteArray>& leftovers() {
    static QList<QByteArray> list;
    return list;
}

void clearAside(const QByteArray& aside) {
    if (removeAside(aside))
        return;
    const QMutexLocker locker(&leftoverMutex());
    leftovers().append(aside);
}

void retryLeftovers() {
    QList<QByteArray> pending;
    {
        const QMutexLocker locker(&leftoverMutex());
        pending.swap(leftovers());
    }
    for (const QByteArray& aside : pending)
        clearAside(aside);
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
// moved is not the lock judged stale (it was replaced meanwhile), it goes back.
Moved moveAside(const QByteArray& lockDir, const Owner& judged) {
    const QByteArray aside = lockDir + '.' + randomToken();
    if (::rename(lockDir.constData(), aside.constData()) != 0)
        return errno == ENOENT ? Moved::Gone : Moved::Refused;
    if (!sameTaking(readOwner(aside), judged)) {
        putBack(aside, lockDir);
        return Moved::NotJudged;
    }
    clearAside(aside);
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
    for (;;) {
        if (::mkdir(m_lockPath.constData(), 0777) == 0) {
            if (writeOwner(m_lockPath, ownerText(m_token)))
                return;
            const QByteArray why = errorText(errno);
            ::unlink((m_lockPath + kOwnerName).constData());
            ::rmdir(m_lockPath.constData());
            throw IoError(QStringLiteral("cannot write the lock %1: %2")
                              .arg(lockPath, QString::fromLocal8Bit(why)));
        }
        if (errno != EEXIST)
            throw IoError(QStringLiteral("cannot lock %1: %2")
                              .arg(path, QString::fromLocal8Bit(errorText(errno))));
        struct stat folder {};
        if (::lstat(m_lockPath.constData(), &folder) != 0) {
            if (errno != ENOENT)
                throw IoError(QStringLiteral("cannot look at the lock %1").arg(lockPath));
            if (waited.elapsed() >= times.waitMs)
                throw busy();
            continue; // released just now
        }
        if (!S_ISDIR(folder.st_mode))
            throw IoError(QStringLiteral("%1 is no lock").arg(lockPath), IoError::StuckLock,
                          std::nullopt, lockPath);
        const Owner owner = readOwner(m_lockPath);
        if (isStale(owner, unchangedFor(m_lockPath, identityOf(owner, folder)), times)) {
            switch (moveAside(m_lockPath, owner)) {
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
        if (waited.elapsed() >= times.waitMs)
            throw busy();
        QThread::msleep(kPollMs);
    }
}

SaveLock::~SaveLock() {
    const QByteArray aside = m_lockPath + '.' + m_token;
    if (::rename(m_lockPath.constData(), aside.constData()) == 0) {
        const Owner moved = readOwner(aside);
        // Taken over as stale and made anew by another desk: that one is not ours.
        if (moved.state == Owner::Named && moved.token == m_token)
            clearAside(aside);
        else
            putBack(aside, m_lockPath);
    } else if (errno != ENOENT && readOwner(m_lockPath).token == m_token) {
        // A folder that cannot be renamed: removed where it stands.
        removeAside(m_lockPath);
    }
    retryLeftovers();
}

} // namespace quarvenda
