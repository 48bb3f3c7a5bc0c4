/*
 * Measures, trims, case-folds, checks and rounds values by fixed rules that take no account of the
 * locale. The functions share no state and leave their arguments as they were.
 */
#include "Text.h"

#include <cmath>

namespace quarvenda {

qsizetype characterCount(const QString& text) {
    qsizetype count = 0;
    // A low surrogate is skipped only right after a high one, so a pair counts once and a stray
    // half counts as one character.
    for (qsizetype i = 0; i < text.size(); ++i)
        if (!text.at(i).isLowSurrogate() || i == 0 || !text.at(i - 1).isHighSurrogate())
            ++count;
    return count;
}

QString trimText(const QString& text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    // Text made only of blanks brings first up to last, and the result is empty.
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.mid(first, last - first);
}

QByteArrayView trimBytes(QByteArrayView bytes) {
    qsizetype first = 0;
    qsizetype last = bytes.size();
    while (first < last && static_cast<unsigned char>(bytes[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(bytes[last - 1]) <= 32)
        --last;
    return bytes.sliced(first, last - first);
}

QString lowerAZ(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return out;
}

QString upperAZ(const QString& text) {
    QString out = text;
    for (QChar& c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}

bool IsStrANumber(const QString& text) {
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

double Rounder(double x, int n) {
    // With x 1.25 and n 1, 12.5 plus 0.5 is cut to 13, giving 1.3.
    const double scale = std::pow(10.0, n);
    return std::trunc(x * scale + 0.5) / scale;
}

} // namespace quarvenda
