#include "IniFile.h"

#include "RecordFile.h"

#include <QFile>
#include <QSaveFile>

namespace quarvenda {

namespace {

QString sectionOf(const QString& line) {
    const QString t = line.trimmed();
    if (t.startsWith(u'[') && t.endsWith(u']'))
        return t.mid(1, t.size() - 2).trimmed();
    return {};
}

// The key of a "key=value" line, compared without regard to case as INI files are.
bool isKeyLine(const QString& line, const QString& key, QString* value) {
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
    QStringList lines;
    QStringList ends;                           // "\r\n", "\n", or none on a last line
    QString breakText = QStringLiteral("\r\n"); // for lines added: the file's first end
};

Lines readLines(const QString& path) {
    Lines result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QString text = QString::fromLatin1(file.readAll());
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

IniFile::IniFile(QString path) : m_path(std::move(path)) {}

std::optional<QString> IniFile::read(const QString& section, const QString& key) {
    QString current;
    for (const QString& line : readLines(m_path).lines) {
        const QString s = sectionOf(line);
        if (!s.isEmpty()) {
            current = s;
            continue;
        }
        QString value;
        if (current.compare(section, Qt::CaseInsensitive) == 0 && isKeyLine(line, key, &value))
            return value;
    }
    return std::nullopt;
}

void IniFile::write(const QString& section, const QString& key, const QString& value) {
    Lines file = readLines(m_path);
    QStringList& lines = file.lines;
    const QString entry = key + u'=' + value;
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

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString()));
    QString text;
    for (qsizetype i = 0; i < lines.size(); ++i)
        text += lines[i] + (file.ends[i].isEmpty() ? file.breakText : file.ends[i]);
    const QByteArray bytes = text.toLatin1();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString()));
}

} // namespace quarvenda
