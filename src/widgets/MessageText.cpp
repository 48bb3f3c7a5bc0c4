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

} // namespace quarvenda
