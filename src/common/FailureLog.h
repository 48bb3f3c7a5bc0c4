#pragma once

#include <QString>
#include <QtGlobal>

namespace quarvenda {

// The per-user record of what went wrong, for an office that calls for
// help: every warning the program gives, one line each with its time and
// category, appended to "quarvenda.log" in `folder` (made private to the
// user) and, where `journal` says so, to the system journal. A file that
// would pass `limit` bytes is set aside as "quarvenda.log.1" and started
// afresh. Quiet on success: nothing below a warning is written. It catches
// the warnings of the whole program for as long as it lives; whatever
// caught them before still gets them too.
class FailureLog {
public:
    enum class Journal { Off, On };

    FailureLog(const QString& folder, qint64 limit, Journal journal);
    ~FailureLog();
    FailureLog(const FailureLog&) = delete;
    FailureLog& operator=(const FailureLog&) = delete;

    const QString& path() const { return m_path; }

    // Where the log of this user belongs: the state folder of the XDG rules,
    // never the data folder another desk may share.
    static QString userFolder();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text);
    void write(const QByteArray& line);

    QString m_path;
    QByteArray m_file, m_aside;
    qint64 m_limit;
    Journal m_journal;
    QtMessageHandler m_before = nullptr;
};

} // namespace quarvenda
