/*
 * Reads and sets single values of an INI file, loading the whole file at each call: nothing is
 * cached, so a read sees what the file holds at that moment. Both operations split the text with
 * readLines and tell headers and keys apart with sectionOf and isKeyLine. A write edits the list
 * of lines, joins it again with each line's own end and commits the result last.
 */
#include "IniFile.h"

#include "RecordFile.h"
#include "ReplacingFile.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

namespace quarvenda {

namespace {

// Empty for a line that is no header, and for "[]" too, so such a line does not end the section
// above it.
QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// The key of a "key=value" line, compared without regard to case as INI files are.
bool isKeyLine(const QString& line, const QString& key, QString* value) {
    // Only the first "=" divides, so "a=b=c" has the key "a" and the value "b=c".
    const qsizetype eq = line.indexOf(u'=');
    if (eq < 0 || line.left(eq).trimmed().compare(key, Qt::CaseInsensitive) != 0)
        return false;
    if (value)
        *value = line.mid(eq + 1).trimmed();
    return true;
}

// The lines without their ends, and each line's own end: a file edited by
// hand may mix CR LF and LF, and every line it has is written back as it was.
struct Lines {
    // The two lists run in step: a line inserted into one needs its end inserted at the same index
    // in the other.
    QStringList lines;
    QStringList ends;                           // "\r\n", "\n", or none on a last line
    QString breakText = QStringLiteral("\r\n"); // for lines added: the file's first end
};

// Far more than a settings file holds: a bigger one is not ours to read whole.
constexpr qint64 kMostBytes = 1 << 20;

Lines readLines(DiskSteps& disk, const QString& path) {
    Lines result;
    Fd fd;
    try {
        fd = FolderGate::openPlainFile(disk.gate().placeOf(path), O_RDONLY);
    } catch (const IoError& e) {
        // A file that does not exist reads as one with no lines; other failures go on to the
        // caller, so a write cannot mistake an unreadable file for an empty one and replace it.
        if (e.kind() == IoError::Access && e.systemError() == ENOENT)
            return result;
        throw;
    }
    QFile file;
    if (!file.open(fd.get(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        throw IoError(QStringLiteral("cannot read %1").arg(path));
    // The QFile closes the descriptor from here on; without the release it would be closed twice.
    fd.release();
    // One byte over the limit, so that a file too big shows itself without being read to its end.
    QByteArray bytes(kMostBytes + 1, Qt::Uninitialized);
    qint64 got = 0;
    for (qint64 n; got < bytes.size() &&
                   (n = disk.read(file, bytes.data() + got, bytes.size() - got)) != 0;) {
        if (n < 0)
            throw IoError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
        got += n;
    }
    if (got > kMostBytes)
        throw IoError(QStringLiteral("%1 is too big for a settings file").arg(path));
    bytes.truncate(got);
    // Latin-1 gives each byte one character and back, so untouched lines keep their bytes whatever
    // their encoding.
    const QString text = QString::fromLatin1(bytes);
    for (qsizetype at = 0; at < text.size();) {
        const qsizetype lf = text.indexOf(u'\n', at);
        QString line = text.mid(at, lf < 0 ? -1 : lf - at);
        QString end;
        if (lf >= 0) {
            end = QStringLiteral("\n");
            if (line.endsWith(u'\r')) {
                line.chop(1);
                end = QStringLiteral("\r\n");
            }
        }
        result.lines.append(line);
        result.ends.append(end);
        at = lf < 0 ? text.size() : lf + 1;
    }
    if (!result.ends.isEmpty() && !result.ends.first().isEmpty())
        result.breakText = result.ends.first();
    return result;
}

} // namespace

IniFile::IniFile(DiskSteps& disk, QString path) : m_disk(disk), m_path(std::move(path)) {}

std::optional<QString> IniFile::read(const QString& section, const QString& key) {
    QString current;
    for (const QString& line : readLines(m_disk, m_path).lines) {
        const QString s = sectionOf(line);
        if (!s.isEmpty()) {
            current = s;
            continue;
        }
        QString value;
        // The first match wins, also across repeated sections of the same name.
        if (current.compare(section, Qt::CaseInsensitive) == 0 && isKeyLine(line, key, &value))
            return value;
    }
    return std::nullopt;
}

void IniFile::write(const QString& section, const QString& key, const QString& value) {
    Lines file = readLines(m_disk, m_path);
    QStringList& lines = file.lines;
    const QString entry = key + u'=' + value;
    // The section runs up to the next header, or to the end of the file when none follows.
    qsizetype sectionStart = -1, sectionEnd = lines.size();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString s = sectionOf(lines[i]);
        if (s.isEmpty())
            continue;
        if (sectionStart >= 0) {
            sectionEnd = i;
            break;
        }
        if (s.compare(section, Qt::CaseInsensitive) == 0)
            sectionStart = i;
    }
    bool replaced = false;
    if (sectionStart < 0) {
        lines << (u'[' + section + u']') << entry;
        file.ends << file.breakText << file.breakText;
        replaced = true;
    }
    for (qsizetype i = sectionStart + 1; !replaced && i < sectionEnd; ++i) {
        if (isKeyLine(lines[i], key, nullptr)) {
            lines[i] = entry;
            replaced = true;
        }
    }
    if (!replaced) {
        // After the section's last non-blank line.
        qsizetype at = sectionEnd;
        while (at > sectionStart + 1 && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, entry);
        file.ends.insert(at, file.breakText);
    }

    ReplacingFile out(m_disk, m_path, ReplacingFile::Refuse);
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += lines[i] + (file.ends[i].isEmpty() ? file.breakText : file.ends[i]);
    const QByteArray bytes = text.toLatin1();
    if (m_disk.write(out.file(), bytes) != bytes.size())
        throw IoError(QStringLiteral("cannot write %1").arg(m_path));
    out.commit();
}

} // namespace quarvenda
