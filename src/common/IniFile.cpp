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

struct Lines {
    QStringList lines;
    QString breakText = QStringLiteral("\r\n");
};

Lines readLines(const QString& path) {
    Lines result;
    QFile file(path);
    if (!file.exists())
        return result;
    if (!file.open(QIODevice::ReadOnly))
        throw IoError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    const QString text = QString::fromLatin1(file.readAll());
    if (!text.contains(QStringLiteral("\r\n")) && text.contains(u'\n'))
        result.breakText = QStringLiteral("\n");
    result.lines = text.split(result.breakText);
    if (!result.lines.isEmpty() && result.lines.last().isEmpty())
        result.lines.removeLast();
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
    }

    QSaveFile out(m_path);
    if (!out.open(QIODevice::WriteOnly))
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString()));
    const QByteArray bytes = (lines.join(file.breakText) + file.breakText).toLatin1();
    if (out.write(bytes) != bytes.size() || !out.commit())
        throw IoError(QStringLiteral("cannot write %1: %2").arg(m_path, out.errorString()));
}

} // namespace quarvenda
