#include "RecordLines.h"

#include "Cp1252.h"
#include "RecordFile.h"
#include "Text.h"

#include <algorithm>
#include <array>

namespace quarvenda {

const QString kQuickFindEmpty =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

LineFormula::LineFormula(std::initializer_list<LinePiece> pieces, const RecordLayout& layout,
                         int surname, int name)
    : m_pieces(pieces), m_layout(&layout), m_surname(surname), m_name(name) {
    // Room for every piece at its fullest, so that build() never reallocates.
    for (const LinePiece& piece : m_pieces) {
        if (piece.kind == LinePiece::Label)
            m_maxLength += piece.label.size();
        else if (piece.kind == LinePiece::Field)
            m_maxLength += std::max(piece.width, layout.capacity(piece.field));
        else
            m_maxLength +=
                std::max(piece.width, layout.capacity(surname) + 1 + layout.capacity(name));
    }
}

QString LineFormula::build(QByteArrayView record) const {
    // Lines are built for every record of a big file: decode straight into
    // one buffer, with no text allocated per field.
    auto field = [&](int f) { return fieldBytes(record, *m_layout, f); };
    // One scratch buffer per thread; the line itself is allocated once, at its size.
    thread_local std::vector<QChar> scratch;
    if (scratch.size() < size_t(m_maxLength))
        scratch.resize(m_maxLength);
    QChar* const begin = scratch.data();
    QChar* out = begin;
    for (const LinePiece& piece : m_pieces) {
        if (piece.kind == LinePiece::Label) {
            for (QChar c : piece.label)
                *out++ = c;
            continue;
        }
        QChar* start = out;
        if (piece.kind == LinePiece::Field) {
            const QByteArrayView text = field(piece.field);
            fromCp1252(text, out);
            out += text.size();
        } else {
            const QByteArrayView surname = field(m_surname);
            const QByteArrayView name = field(m_name);
            fromCp1252(surname, out);
            out += surname.size();
            // The blank between them is trimmed away when either is missing.
            if (!surname.isEmpty() && !name.isEmpty())
                *out++ = u' ';
            fromCp1252(name, out);
            out += name.size();
        }
        if (piece.width > 0) {
            QChar* end = start + piece.width;
            while (out < end)
                *out++ = u' ';
            out = end;
        }
    }
    return QString(begin, out - begin);
}

namespace {
inline char16_t foldAZ(char16_t c) {
    return c >= u'a' && c <= u'z' ? c - 32 : c;
}
} // namespace

namespace {
int compareLines(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = foldAZ(pa[i].unicode());
        const char16_t cb = foldAZ(pb[i].unicode());
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}
} // namespace

void sortLines(QStringList& lines) {
    // Big lists: the first twelve folded characters, packed in three numbers
    // kept beside the index, settle most comparisons without reaching the
    // lines themselves (scattered on the heap, slow to visit). Equal lines
    // keep their file order.
    struct Keyed {
        std::array<quint64, 3> prefix;
        qsizetype index;
    };
    std::vector<Keyed> keyed(lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        Keyed& k = keyed[i];
        k.index = i;
        for (int part = 0; part < 3; ++part) {
            quint64 packed = 0;
            for (qsizetype c = part * 4; c < part * 4 + 4; ++c)
                packed = (packed << 16) | (c < line.size() ? foldAZ(line.at(c).unicode()) : 0);
            k.prefix[part] = packed;
        }
    }
    const QStringList& text = lines;
    std::sort(keyed.begin(), keyed.end(), [&](const Keyed& a, const Keyed& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        const int order = compareLines(text.at(a.index), text.at(b.index));
        return order != 0 ? order < 0 : a.index < b.index;
    });
    QStringList sorted;
    sorted.reserve(lines.size());
    for (const Keyed& k : keyed)
        sorted.append(std::move(lines[k.index]));
    lines = std::move(sorted);
}

QuickFindStep quickFind(const QStringList& lines, int selected, const QString& text,
                        QString& lastText) {
    QuickFindStep step;
    const int n = int(lines.size());
    if (n == 0) {
        step.emptyList = true;
        return step;
    }
    if (selected < 0 || selected >= n) {
        selected = 0;
        step.select = 0;
    }
    const QString k = lowerAZ(text);
    auto matches = [&](int i) { return !k.isEmpty() && lowerAZ(lines[i]).contains(k); };

    // A new text starts from the first line and tries it first; the same text
    // goes on from the selected line, which is tried last.
    const bool sameText = k == lastText;
    const int start = sameText ? selected : 0;
    for (int tried = 0; tried < n; ++tried) {
        const int i = sameText ? (start + 1 + tried) % n : tried;
        if (matches(i)) {
            step.select = i;
            break;
        }
    }
    lastText = k;
    return step;
}

void FilterSet::add(int field, const QString& typed) {
    if (!trimText(typed).isEmpty())
        m_set.emplace_back(field, lowerAZ(typed));
}

bool FilterSet::matches(QByteArrayView record) const {
    for (const auto& [field, needle] : m_set) {
        if (!lowerAZ(readField(record, *m_layout, field)).contains(needle))
            return false;
    }
    return true;
}

namespace {
QStringView trimmedView(QStringView text) {
    while (!text.isEmpty() && text.front().unicode() <= 32)
        text = text.mid(1);
    while (!text.isEmpty() && text.back().unicode() <= 32)
        text.chop(1);
    return text;
}
} // namespace

ListLines searchRecords(const QString& path, const FilterSet& filters, const LineFormula& formula,
                        DiskSteps& disk, Progress* progress) {
    ListLines found;
    found.complete = scanRecords(
        path, filters.layout().size(),
        [&](qint64, QByteArrayView record) {
            if (filters.matches(record))
                found.lines.append(formula.build(record));
        },
        disk, progress);
    return found;
}

void reidentify(const QString& path, const RecordLayout& layout, const LineFormula& formula,
                const QString& line, const std::function<void(QByteArrayView, int)>& apply) {
    const QStringView wanted = trimmedView(line);
    const bool complete =
        scanRecords(path, layout.size(), [&](qint64 index, QByteArrayView record) {
            if (trimmedView(formula.build(record)) == wanted)
                apply(record, int(index + 1));
        });
    if (!complete)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
}

} // namespace quarvenda
