#pragma once

#include <QString>

// The access value as older installations stored it in the settings file,
// which the program still reads but no longer writes: every character's low
// byte, mixed with a running key, as two upper-case hexadecimal digits.
inline QString scrambled(const QString& plain) {
    QString out;
    quint16 key = 0x1B5A;
    for (QChar ch : plain) {
        const quint8 c = quint8((ch.unicode() & 0xFF) ^ (key >> 8));
        out += QStringLiteral("%1").arg(c, 2, 16, QChar(u'0')).toUpper();
        key = quint16((c + key) * 52845 + 22719);
    }
    return out;
}
