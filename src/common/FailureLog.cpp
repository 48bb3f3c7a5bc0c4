/*
 * Hooks into Qt's message handler and appends warnings and worse to a size-limited file, and to
 * the system journal if asked. The constructor registers the object in `current` and installs
 * handle, which passes each message on to the earlier handler, formats it as one line and gives it
 * to write. One mutex guards `current` and is held through the whole handling, so lines from
 * several threads do not mix. Only one log can be current, and the destructor puts the earlier
 * handler back.
 */
#include "FailureLog.h"

#include <QDateTime>
#include <QDir>
#include <QMutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <syslog.h>
#include <unistd.h>

namespace quarvenda {

namespace {
QMutex installed;
FailureLog* current = nullptr;    // guarded by `installed`
thread_local bool inside = false; // a warning given while one is written
} // namespace

FailureLog::FailureLog(const QString& folder, qint64 limit, Journal journal)
    : m_path(QDir(folder).filePath(QStringLiteral("quarvenda.log"))),
      m_file(QFile::encodeName(m_path)), m_aside(m_file + ".1"), m_limit(limit),
      m_journal(journal) {
    QDir().mkpath(folder);
    ::chmod(QFile::encodeName(folder).constData(), 0700);
    if (m_journal == Journal::On)
        ::openlog("quarvenda", LOG_PID, LOG_USER);
    const QMutexLocker lock(&installed);
    current = this;
    m_before = qInstallMessageHandler(&FailureLog::handle);
}

FailureLog::~FailureLog() {
    const QMutexLocker lock(&installed);
    qInstallMessageHandler(m_before);
    current = nullptr;
    if (m_journal == Journal::On)
        ::closelog();
}

QString FailureLog::userFolder() {
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    // An unset or relative XDG_STATE_HOME is passed over in favour of the default under the home
    // folder.
    if (!QDir::isAbsolutePath(state))
        state = QDir::homePath() + QStringLiteral("/.local/state");
    return QDir(state).filePath(QStringLiteral("quarvenda"));
}

void FailureLog::handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QMutexLocker lock(&installed);
    // A message that waited for the lock while the log was being destroyed finds no log here and
    // is dropped.
    if (!current)
        return;
    if (current->m_before)
        current->m_before(type, context, text);
    if (type == QtDebugMsg || type == QtInfoMsg || inside)
        return;
    inside = true;
    QString said = text;
    // Line breaks become spaces so that one message stays one line of the file.
    said.replace(u'\n', u' ');
    const QByteArray line = (QDateTime::currentDateTime().toString(Qt::ISODate) + u' ' +
                             QLatin1String(context.category ? context.category : "default") +
                             QStringLiteral(": ") + said + u'\n')
                                .toUtf8();
    current->write(line);
    inside = false;
}

void FailureLog::write(const QByteArray& line) {
    // The length leaves out the final newline, which only the file needs; the fixed format keeps a
    // "%" in the text from being read as a directive.
    if (m_journal == Journal::On)
        ::syslog(LOG_WARNING, "%.*s", int(line.size() - 1), line.constData());
    // Opened for each line: failures are few, and a folder cleared meanwhile
    // is made good by the next one.
    int fd =
        ::open(m_file.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    struct stat st {};
    // With a limit of 1000 and 950 bytes in the file, a line of 50 still fits and one of 60 sets
    // the file aside, replacing an earlier ".1". An empty file is never set aside, so a line
    // longer than the limit is still written.
    if (::fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size + line.size() > m_limit) {
        ::close(fd);
        ::rename(m_file.constData(), m_aside.constData());
        fd = ::open(m_file.constData(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC,
                    0600);
        if (fd < 0)
            return;
    }
    const ssize_t written = ::write(fd, line.constData(), size_t(line.size()));
    (void)written; // nowhere left to tell a log that cannot be written
    ::close(fd);
}

} // namespace quarvenda
