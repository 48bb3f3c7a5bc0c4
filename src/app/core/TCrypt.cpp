/*
 * Undoes the older password scramble, pair by pair, with a running 16-bit key that starts from
 * kStartKey.
 */
#include "TCrypt.h"

namespace quarvenda {

namespace {
quint16 advance(quint16 key, quint8 c) {
    return quint16((c + key) * TCrypt::kMultiplier + TCrypt::kAddend);
}
} // namespace

QString TCrypt::Desencripta(const QString& scrambled) {
    const qsizetype n = scrambled.size() / 2;
    QString out;
    out.reserve(n);
    quint16 key = kStartKey;
    for (qsizetype i = 0; i < n; ++i) {
        bool ok = false;
        const uint c = scrambled.mid(2 * i, 2).toUInt(&ok, 16);
        // toUInt accepts "+1" or " 1": only two hexadecimal digits make a pair.
        const QString pair = scrambled.mid(2 * i, 2);
        const bool hex = std::all_of(pair.begin(), pair.end(), [](QChar d) {
            return (d >= u'0' && d <= u'9') || (d >= u'A' && d <= u'F') || (d >= u'a' && d <= u'f');
        });
        if (!ok || !hex)
            throw ConversionError("not a hexadecimal pair");
        // With the start key's high byte 0x1B, a first pair "5A" gives 0x5A ^ 0x1B = 0x41, an "A".
        out += QChar(char16_t(quint8(c) ^ (key >> 8)));
        // The key follows the scrambled byte, not the character read back.
        key = advance(key, quint8(c));
    }
    return out;
}

} // namespace quarvenda
