#include "MessageText.h"

namespace quarvenda {

QString displayedText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c != u'\r' && c != u'\n') {
            out.append(c);
            continue;
        }
        out.append(u'\n');
        // The other half of a CR LF or LF CR pair belongs to the same break.
        if (i + 1 < text.size() && (text.at(i + 1) == u'\r' || text.at(i + 1) == u'\n') &&
            text.at(i + 1) != c)
            ++i;
    }
    return out;
}

namespace {
// Invisible, and no line may break at it.
constexpr char16_t kWordJoiner = 0x2060;
constexpr char16_t kNoBreakSpace = 0x00A0;

QString joined(const QString& path, bool breakAfterSlash) {
    QString out;
    out.reserve(path.size() * 2);
    for (qsizetype i = 0; i < path.size(); ++i) {
        if (i > 0 && !(breakAfterSlash && path.at(i - 1) == u'/'))
            out.append(QChar(kWordJoiner));
        out.append(path.at(i) == u' ' ? QChar(kNoBreakSpace) : path.at(i));
    }
    return out;
}
} // namespace

QString pathsKeptWhole(const QString& text,
                       const std::function<bool(const QString&)>& fitsOneLine) {
    QString out;
    qsizetype from = 0;
    while (from < text.size()) {
        const qsizetype open = text.indexOf(u'"', from);
        const qsizetype close = open < 0 ? -1 : text.indexOf(u'"', open + 1);
        if (close < 0)
            break;
        const QString quoted = text.mid(open, close - open + 1);
        out += QStringView(text).mid(from, open - from);
        // Only a path: a quoted word or phrase breaks as any other text.
        out += quoted.contains(u'/') && !quoted.contains(u'\n')
                   ? joined(quoted, !fitsOneLine(quoted))
                   : quoted;
        from = close + 1;
    }
    out += QStringView(text).mid(from);
    return out;
}

} // namespace quarvenda
