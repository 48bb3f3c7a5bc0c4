/*
 * Turns failures into the text of a log line, with the kind and any errno in square brackets at
 * the front. Both IoError forms share that beginning, and only the detailed one goes on to
 * subject, record and message.
 */
#include "Log.h"

#include <cstring>

namespace quarvenda {

namespace {
// Without a default case, compilers can warn when a new kind is not named here.
const char* kindName(IoError::Kind kind) {
    switch (kind) {
    case IoError::Access:
        return "access";
    case IoError::Busy:
        return "busy";
    case IoError::MayBeStored:
        return "may be stored";
    case IoError::Damaged:
        return "damaged";
    case IoError::StuckLock:
        return "stuck lock";
    case IoError::NotAFile:
        return "not a file";
    case IoError::Link:
        return "link";
    case IoError::Changed:
        return "changed";
    case IoError::Unexpected:
        return "unexpected";
    }
    return "?";
}

// The kind and what the system said, as both forms begin.
QString kindAndError(const IoError& failure) {
    QString said = QLatin1String(kindName(failure.kind()));
    // An errno of 0 means the system said nothing, so the kind stands alone.
    if (failure.systemError() != 0)
        said += QStringLiteral(", errno %1 %2")
                    .arg(failure.systemError())
                    .arg(QString::fromLocal8Bit(std::strerror(failure.systemError())));
    return said;
}
} // namespace

QString failureCause(const IoError& failure) {
    return u'[' + kindAndError(failure) + u']';
}

QString failureDetail(const IoError& failure) {
    QString line = u'[' + kindAndError(failure);
    if (!failure.subject().isEmpty())
        line += QStringLiteral(", at %1").arg(failure.subject());
    // A damaged record 12 with no errno or subject begins "[damaged, record 12] ".
    if (failure.position())
        line += QStringLiteral(", record %1").arg(*failure.position());
    return line + QStringLiteral("] ") + QString::fromStdString(failure.what());
}

// Overloads go by the declared type: an IoError caught as std::exception lands here and loses its
// kind, errno and record.
QString failureDetail(const std::exception& failure) {
    return QStringLiteral("[exception] ") + QString::fromLocal8Bit(failure.what());
}

} // namespace quarvenda
