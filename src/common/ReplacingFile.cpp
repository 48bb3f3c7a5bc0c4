#include "ReplacingFile.h"

#include "IoError.h"
#include "RecordFile.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quarvenda {

namespace {
IoError failed(const QString& what, const QString& path, int error) {
    return IoError(QStringLiteral("%1 %2: %3")
                       .arg(what, path, QString::fromLocal8Bit(std::strerror(error))),
                   IoError::Access, std::nullopt, path)
        .withSystemError(error);
}
} // namespace

namespace {
QByteArray freshName(const QByteArray& leaf) {
    return leaf + ".quarvenda-" + QByteArray::number(QRandomGenerator::system()->generate64(), 16);
}
} // namespace

ReplacingFile::ReplacingFile(DiskSteps& disk, const QString& path, Fallback fallback)
    : m_disk(disk), m_place(disk.gate().placeOf(path)), m_file(path) {
    // A file with no name at all until it is whole: nothing half-written is
    // ever seen beside the file, nor left behind by a crash. Where the file
    // system cannot make one, a name made exclusively stands in.
    int fd = ::openat(m_place.folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    m_unnamed = fd >= 0;
    for (int tries = 0; fd < 0 && tries < 100; ++tries) {
        m_aside = freshName(m_place.leaf);
        fd = ::openat(m_place.folder, m_aside.constData(),
                      O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno == EEXIST)
            continue;
        if (fallback == Refuse || (errno != EACCES && errno != EPERM && errno != EROFS))
            throw failed(QStringLiteral("cannot write beside"), path, errno);
        // No new file may be made here: the file itself, if it may be written.
        m_aside.clear();
        Fd in = FolderGate::openPlainFile(m_place, O_WRONLY);
        if (::ftruncate(in.get(), 0) != 0)
            throw failed(QStringLiteral("cannot empty"), path, errno);
        fd = in.release();
    }
    if (fd < 0)
        throw failed(QStringLiteral("no free name beside"), path, EEXIST);
    // The file written anew keeps the access the one it replaces had.
    struct stat was {};
    if ((m_unnamed || !m_aside.isEmpty()) && FolderGate::look(m_place, &was) == Standing::File)
        ::fchmod(fd, was.st_mode & 07777);
    if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw failed(QStringLiteral("cannot write"), path, EIO);
    }
}

ReplacingFile::~ReplacingFile() {
    if (m_file.isOpen())
        m_file.close();
    if (!m_committed && !m_aside.isEmpty())
        ::unlinkat(m_place.folder, m_aside.constData(), 0);
}

void ReplacingFile::commit() {
    const QString& path = m_place.path;
    if (!m_disk.flush(m_file) || !m_disk.sync(m_file))
        throw failed(QStringLiteral("cannot push down"), path, EIO);
    if (m_unnamed) {
        // Named beside the file first, exclusively, then renamed over it.
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(m_file.handle());
        for (int tries = 0; m_aside.isEmpty() && tries < 100; ++tries) {
            const QByteArray name = freshName(m_place.leaf);
            if (::linkat(AT_FDCWD, self.constData(), m_place.folder, name.constData(),
                         AT_SYMLINK_FOLLOW) == 0)
                m_aside = name;
            else if (errno != EEXIST)
                throw failed(QStringLiteral("cannot name"), path, errno);
        }
        if (m_aside.isEmpty())
            throw failed(QStringLiteral("no free name beside"), path, EEXIST);
    }
    m_file.close();
    if (m_file.error() != QFileDevice::NoError)
        throw failed(QStringLiteral("cannot close"), path, EIO);
    if (!m_aside.isEmpty() && ::renameat(m_place.folder, m_aside.constData(), m_place.folder,
                                         m_place.leaf.constData()) != 0)
        throw failed(QStringLiteral("cannot put in place"), path, errno);
    m_committed = true;
}

} // namespace quarvenda
