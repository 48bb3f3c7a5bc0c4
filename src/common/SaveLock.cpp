#include "SaveLock.h"

#include "IoError.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSysInfo>
#include <QThread>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quarvenda {

namespace {

// Longer than any save takes, even on a slow network share.
constexpr int kStaleLockMs = 30000;
// A program writes what it is into its lock at once: a lock that still says
// nothing after this long was left by one that died on the way.
constexpr qint64 kUnreadableStaleMs = 3000;
constexpr int kPollMs = 50;

bool processAlive(qint64 pid) {
#ifdef Q_OS_UNIX
    if (pid <= 0)
        return false;
    // EPERM: alive, under another account.
    return ::kill(pid_t(pid), 0) == 0 || errno == EPERM;
#else
    Q_UNUSED(pid);
    return true;
#endif
}

qint64 ageMs(const QString& lockPath) {
    const QDateTime modified = QFileInfo(lockPath).lastModified();
    // Clocks of two machines differ: a lock "from the future" is as old as it is far.
    return modified.isValid() ? std::abs(modified.msecsTo(QDateTime::currentDateTime())) : 0;
}

bool isStale(QLockFile& lock, const QString& lockPath) {
    qint64 pid = 0;
    QString host, app;
    const qint64 age = ageMs(lockPath);
    if (!lock.getLockInfo(&pid, &host, &app))
        return age > kUnreadableStaleMs;
    if (host == QSysInfo::machineHostName() && !processAlive(pid))
        return true;
    return age > kStaleLockMs;
}

enum class Removal { Removed, Held, Refused };

// Removes the stale lock unless another program is removing or taking it at
// this very moment: both hold the file's advisory lock around the removal, as
// QLockFile does, and the file removed is the one that was judged stale.
Removal removeStale(const QString& lockPath) {
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(lockPath);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT)
            return Removal::Removed;
        // Unreadable for this account: nothing to hold, the folder decides.
        if (::unlink(name.constData()) == 0 || errno == ENOENT)
            return Removal::Removed;
        return Removal::Refused;
    }
    Removal outcome = Removal::Held;
    struct stat opened {
    }, named{};
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && ::fstat(fd, &opened) == 0 &&
        ::lstat(name.constData(), &named) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev) {
        if (::unlink(name.constData()) == 0 || errno == ENOENT)
            outcome = Removal::Removed;
        else
            outcome = Removal::Refused;
    }
    ::close(fd);
    return outcome;
#else
    return QFile::remove(lockPath) || !QFileInfo::exists(lockPath) ? Removal::Removed
                                                                   : Removal::Refused;
#endif
}

} // namespace

QString saveLockPath(const QString& path) {
    return path + QStringLiteral(".lck");
}

SaveLock::SaveLock(const QString& path, int waitMs) : m_lock(saveLockPath(path)) {
    const QString lockPath = saveLockPath(path);
    m_lock.setStaleLockTime(kStaleLockMs);
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        if (m_lock.tryLock(0))
            return;
        const QFileInfo standing(lockPath);
        if (standing.isDir() || (standing.isSymLink() && !standing.isFile()))
            throw IoError(QStringLiteral("%1 is no lock file").arg(lockPath), IoError::StuckLock,
                          std::nullopt, lockPath);
        if (m_lock.error() != QLockFile::LockFailedError)
            throw IoError(QStringLiteral("cannot lock %1").arg(path));
        if (isStale(m_lock, lockPath)) {
            switch (removeStale(lockPath)) {
            case Removal::Removed:
                continue;
            case Removal::Refused:
                throw IoError(QStringLiteral("cannot remove the stale lock %1").arg(lockPath),
                              IoError::StuckLock, std::nullopt, lockPath);
            case Removal::Held:
                break;
            }
        }
        if (waited.elapsed() >= waitMs)
            throw IoError(QStringLiteral("%1 is being saved elsewhere").arg(path), IoError::Busy);
        QThread::msleep(kPollMs);
    }
}

} // namespace quarvenda
