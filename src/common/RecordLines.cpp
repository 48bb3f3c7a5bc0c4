#include "RecordLines.h"

#include "Cp1252.h"
#include "RecordFile.h"
#include "Text.h"

#include <algorithm>
#include <cstring>

namespace quarvenda {

namespace {
// Copies in blocks of 16 bytes, which the compiler turns into single moves
// rather than a call per field: a line may write up to 15 bytes past its
// end (the room it is given has kSlack more) and read up to 15 past the
// text where `readable` allows it.
constexpr int kBlock = 16;
constexpr qsizetype kSlack = kBlock;
} // namespace

LineFormula::LineFormula(std::initializer_list<LinePiece> pieces, const RecordLayout& layout,
                         int surname, int name) {
    // Room for every piece at its fullest, so that a line is written in one go.
    for (const LinePiece& piece : pieces) {
        Step step{piece.kind, piece.width, {}, 0, 0};
        if (piece.kind == LinePiece::Label) {
            step.label = toCp1252(piece.label);
            m_maxLength += step.label.size();
            step.label.append(QByteArray(kSlack, ' '));
        } else if (piece.kind == LinePiece::Field) {
            step.offset = layout.offset(piece.field);
            step.capacity = layout.capacity(piece.field);
            m_maxLength += std::max(piece.width, step.capacity);
        } else {
            step.offset = layout.offset(surname);
            step.capacity = layout.capacity(surname);
            step.offset2 = layout.offset(name);
            step.capacity2 = layout.capacity(name);
            m_maxLength += std::max(piece.width, step.capacity + 1 + step.capacity2);
        }
        m_steps.push_back(std::move(step));
    }
}

namespace {
// A counted field's bytes, trimmed; a damaged length beyond the capacity
// reads as the capacity. Here rather than a call away: it runs for every
// field of every line.
inline QByteArrayView counted(const char* field, int capacity) {
    const char* first = field + 1;
    const char* last = first + std::min<int>(static_cast<unsigned char>(field[0]), capacity);
    while (first < last && static_cast<unsigned char>(*first) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(last[-1]) <= 32)
        --last;
    return QByteArrayView(first, last - first);
}

inline char* copy(QByteArrayView text, char* to, const char* readable) {
    const char* from = text.data();
    const qsizetype n = text.size();
    if (from + ((n + kBlock - 1) & ~qsizetype(kBlock - 1)) <= readable) {
        for (qsizetype i = 0; i < n; i += kBlock)
            std::memcpy(to + i, from + i, kBlock);
    } else {
        std::memcpy(to, from, size_t(n));
    }
    return to + n;
}

inline void blanks(char* from, char* to) {
    static constexpr char kBlanks[kBlock] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',
                                             ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    for (char* at = from; at < to; at += kBlock)
        std::memcpy(at, kBlanks, kBlock);
}
} // namespace

qsizetype LineFormula::write(QByteArrayView record, char* begin) const {
    // Lines are written for every record of a big file: bytes straight from
    // the record into place, with nothing allocated per field.
    const char* data = record.data();
    const char* readable = data + record.size();
    char* out = begin;
    for (const Step& step : m_steps) {
        if (step.kind == LinePiece::Label) {
            // Its bytes are kept with kSlack more behind them.
            out = copy(QByteArrayView(step.label.constData(), step.label.size() - kSlack), out,
                       step.label.constData() + step.label.size());
            continue;
        }
        char* start = out;
        if (step.kind == LinePiece::Field) {
            out = copy(counted(data + step.offset, step.capacity), out, readable);
        } else {
            const QByteArrayView surname = counted(data + step.offset, step.capacity);
            const QByteArrayView name = counted(data + step.offset2, step.capacity2);
            out = copy(surname, out, readable);
            // The blank between them is trimmed away when either is missing.
            if (!surname.isEmpty() && !name.isEmpty())
                *out++ = ' ';
            out = copy(name, out, readable);
        }
        if (step.width > 0) {
            char* end = start + step.width;
            blanks(out, end);
            out = end; // a longer text is cut at the width
        }
    }
    return out - begin;
}

QString LineFormula::build(QByteArrayView record) const {
    // One scratch buffer per thread: lists are read on worker threads.
    thread_local std::vector<char> scratch;
    if (scratch.size() < size_t(m_maxLength + kSlack))
        scratch.resize(size_t(m_maxLength + kSlack));
    return fromCp1252(QByteArrayView(scratch.data(), write(record, scratch.data())));
}

void LineFormula::appendTo(QByteArrayView record, LineList& lines) const {
    lines.appendWritten(m_maxLength + kSlack, [&](char* out) { return write(record, out); });
}

QuickFindStep quickFind(const LineList& lines, int selected, const QString& text,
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
    auto matches = [&](int i) { return !k.isEmpty() && lowerAZ(lines.at(i)).contains(k); };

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
    if (trimText(typed).isEmpty())
        return;
    // Looked for as the field's text is: decoded from Windows-1252, A to Z
    // folded; so in its bytes, unless the filter holds a character that no
    // byte decodes to.
    const QString folded = lowerAZ(typed);
    const QByteArray needle = toCp1252(folded);
    m_set.push_back(
        {m_layout->offset(field), m_layout->capacity(field), needle, fromCp1252(needle) != folded});
}

namespace {
inline char foldAZ(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}

// Whether `needle` (A to Z folded already) occurs in `text` with A to Z folded.
inline bool containsFolded(QByteArrayView text, const QByteArray& needle) {
    const qsizetype n = needle.size();
    const char* want = needle.constData();
    for (qsizetype at = 0; at + n <= text.size(); ++at) {
        if (foldAZ(text[at]) != want[0])
            continue;
        qsizetype i = 1;
        while (i < n && foldAZ(text[at + i]) == want[i])
            ++i;
        if (i == n)
            return true;
    }
    return false;
}
} // namespace

bool FilterSet::matches(QByteArrayView record) const {
    // Run on every record of a search: on the bytes, with nothing copied.
    for (const Filter& filter : m_set) {
        if (filter.impossible ||
            !containsFolded(counted(record.data() + filter.offset, filter.capacity), filter.needle))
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
                        DiskSteps& disk, Progress* progress, const ReadSharing& sharing) {
    std::vector<LineList> parts(size_t(std::max(1, sharing.threads)));
    const SharedRead read = scanRecordsShared(
        path, filters.layout().size(), sharing,
        [&](int part, qint64, QByteArrayView record) {
            // An emptied record has nothing to show, nor anyone to find; the
            // filters go first, as they turn most records away at once.
            if (filters.matches(record) && !isBlankRecord(record, filters.layout()))
                formula.appendTo(record, parts[size_t(part)]);
            return true;
        },
        disk, progress);
    ListLines found{std::move(parts[0]), read.complete};
    for (int part = 1; part < read.kept; ++part)
        found.lines.append(std::move(parts[size_t(part)]));
    return found;
}

void reidentify(const QString& path, const RecordLayout& layout, const LineFormula& formula,
                const QString& line, const std::function<void(QByteArrayView, int)>& apply,
                DiskSteps& disk, Progress* progress) {
    const QStringView wanted = trimmedView(line);
    const bool complete = scanRecords(
        path, layout.size(),
        [&](qint64 index, QByteArrayView record) {
            if (trimmedView(formula.build(record)) == wanted)
                apply(record, int(index + 1));
        },
        disk, progress);
    if (!complete)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
}

LineFinder recordsOfLine(const QString& path, const RecordLayout& layout,
                         const LineFormula& formula, DiskSteps& disk) {
    return [path, layout = &layout, formula = &formula, disk = &disk](const QString& line,
                                                                      Progress& progress) {
        std::vector<FoundRecord> found;
        reidentify(
            path, *layout, *formula, line,
            [&](QByteArrayView record, int position) {
                found.push_back({record.toByteArray(), position});
            },
            *disk, &progress);
        return found;
    };
}

} // namespace quarvenda
