#pragma once

#include "CountedRecord.h"
#include "FormMessages.h"
#include "LineList.h"
#include "RecordFile.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

namespace quarvenda {

// One piece of a list line: a field (or the surname and name joined by one
// blank) of a fixed width, or a fixed label. The last piece of a line is
// written whole.
struct LinePiece {
    enum Kind { Field, Name, Label } kind;
    int field = 0; // Field
    int width = 0; // Field and Name; 0 for a last, uncut piece
    QString label; // Label

    static LinePiece text(int field, int width = 0) { return {Field, field, width, {}}; }
    static LinePiece name(int width) { return {Name, 0, width, {}}; }
    static LinePiece fixed(const char* label) { return {Label, 0, 0, QString::fromUtf8(label)}; }
};

// How the lines of one list are made from a record.
class LineFormula {
public:
    // `surname` and `name` are the fields a Name piece joins.
    LineFormula(std::initializer_list<LinePiece> pieces, const RecordLayout& layout, int surname,
                int name);

    // Reads only the fields the line shows.
    QString build(QByteArrayView record) const;
    void appendTo(QByteArrayView record, LineList& lines) const;

private:
    // Writes the line's Windows-1252 bytes at `out`, which has room for
    // m_maxLength; returns how many it wrote.
    qsizetype write(QByteArrayView record, char* out) const;

    // A piece with what it reads looked up once: where its field stands in
    // the record and how long it may be.
    struct Step {
        LinePiece::Kind kind;
        int width;
        QByteArray label;               // Label, in Windows-1252
        int offset, capacity;           // Field, or the surname of a Name
        int offset2 = 0, capacity2 = 0; // the name of a Name
    };
    std::vector<Step> m_steps;
    qsizetype m_maxLength = 0;
};

// What one press of "Trova" does on a list.
struct QuickFindStep {
    bool emptyList = false; // answer with the "not applicable" message
    int select = -1;        // line to select; -1 leaves the selection alone
};

// `selected` is -1 when no line is selected; `lastText` is the window's last
// search text, updated here.
QuickFindStep quickFind(const LineList& lines, int selected, const QString& text,
                        QString& lastText);

// The filters of a search: each a text as typed, looked for with A to Z
// folded in one field. A filter of blanks is not set and plays no part.
class FilterSet {
public:
    explicit FilterSet(const RecordLayout& layout) : m_layout(&layout) {}
    const RecordLayout& layout() const { return *m_layout; }
    void add(int field, const QString& typed);
    int count() const { return int(m_set.size()); }
    // True when every set filter occurs in its field (always, with none set).
    bool matches(QByteArrayView record) const;

private:
    // A filter looked for in the field's Windows-1252 bytes, A to Z folded.
    struct Filter {
        int offset, capacity;
        QByteArray needle;
        bool impossible; // a character no field can hold: nothing matches
    };
    const RecordLayout* m_layout;
    std::vector<Filter> m_set;
};

// The lines of a list, and whether the whole file was read for them.
struct ListLines {
    LineList lines;
    bool complete = true;
};

// The line of every record that the filters match, in file order; a record
// with every field empty (an erased card) is never listed. A big file is read
// in stretches side by side. Throws IoError when the file cannot be opened.
ListLines searchRecords(const QString& path, const FilterSet& filters, const LineFormula& formula,
                        DiskSteps& disk, Progress* progress = nullptr,
                        const ReadSharing& sharing = {});

// Reads the file from the first record to the last and hands every record
// whose line equals `line` (both trimmed) to `apply` with its position, so
// that of equal lines the one nearest the end of the file is applied last.
// Throws IoError, also when the file could not be read to its end or the
// reading was stopped.
void reidentify(const QString& path, const RecordLayout& layout, const LineFormula& formula,
                const QString& line, const std::function<void(QByteArrayView, int)>& apply,
                DiskSteps& disk, Progress* progress = nullptr);

// A record behind a chosen line: its bytes and its 1-based position.
struct FoundRecord {
    QByteArray bytes;
    int position;
};

// Finds the records behind a chosen line (as reidentify() does) off the
// window's thread: it holds the path, the formula and the disk, never a window.
using LineFinder = std::function<std::vector<FoundRecord>(const QString& line, Progress&)>;
LineFinder recordsOfLine(const QString& path, const RecordLayout& layout,
                         const LineFormula& formula, DiskSteps& disk);

// What a list window does with the records of a chosen line: each goes to
// `handBack` as the texts of its fields and its position, in file order.
template <class Record, class HandBack>
void handBackFound(const std::vector<FoundRecord>& found, HandBack&& handBack) {
    for (const FoundRecord& record : found)
        handBack(recordTexts<Record>(record.bytes), record.position);
}

} // namespace quarvenda
