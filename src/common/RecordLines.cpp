#include "RecordLines.h"

#include "RecordFile.h"
#include "Text.h"

#include <algorithm>

namespace quarvenda {

const QString kQuickFindEmpty =
    QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce.");

QString fixedWidth(const QString& text, int width) {
    return LeftStr(trimText(text) + QString(width, u' '), width);
}

LineFormula::LineFormula(std::initializer_list<LinePiece> pieces, const RecordLayout& layout,
                         int surname, int name)
    : m_pieces(pieces), m_layout(&layout), m_surname(surname), m_name(name) {}

QString LineFormula::build(QByteArrayView record) const {
    auto field = [&](int f) {
        return readCounted(record.data() + m_layout->offset(f), m_layout->capacity(f));
    };
    QString line;
    line.reserve(128);
    for (const LinePiece& piece : m_pieces) {
        QString text;
        switch (piece.kind) {
        case LinePiece::Label:
            line += QString::fromUtf8(piece.label);
            continue;
        case LinePiece::Field:
            text = field(piece.field);
            break;
        case LinePiece::Name:
            text = field(m_surname) + u' ' + field(m_name);
            break;
        }
        line += piece.width > 0 ? fixedWidth(text, piece.width) : trimText(text);
    }
    return line;
}

namespace {
inline char16_t foldAZ(char16_t c) { return c >= u'a' && c <= u'z' ? c - 32 : c; }
} // namespace

bool lineLess(const QString& a, const QString& b) {
    const qsizetype n = std::min(a.size(), b.size());
    const QChar* pa = a.constData();
    const QChar* pb = b.constData();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t ca = foldAZ(pa[i].unicode());
        const char16_t cb = foldAZ(pb[i].unicode());
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

void sortLines(QStringList& lines) { std::stable_sort(lines.begin(), lines.end(), lineLess); }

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
        const QString text =
            readCounted(record.data() + m_layout->offset(field), m_layout->capacity(field));
        if (!lowerAZ(text).contains(needle))
            return false;
    }
    return true;
}

void reidentify(const QString& path, const RecordLayout& layout, const LineFormula& formula,
                const QString& line, const std::function<void(QByteArrayView, int)>& apply) {
    const QString wanted = trimText(line);
    RecordFile file(path, layout.size());
    file.forEach([&](qint64 index, QByteArrayView record) {
        if (trimText(formula.build(record)) == wanted)
            apply(record, int(index + 1));
    });
    file.close();
}

} // namespace quarvenda
