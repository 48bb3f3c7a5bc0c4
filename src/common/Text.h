#pragma once

#include <QByteArrayView>
#include <QString>

namespace quarvenda {

// Removes leading and trailing characters whose code is 32 or less.
QString trimText(const QString& text);

// The same trimming on bytes of Windows-1252, whose codes up to 32 are the
// same characters; nothing is copied.
QByteArrayView trimBytes(QByteArrayView bytes);

// Case folding limited to the letters A to Z: accented letters compare exactly.
QString lowerAZ(const QString& text);
QString upperAZ(const QString& text);

// How many characters the text holds: one for a character beyond U+FFFF,
// which a QString keeps in two units.
qsizetype characterCount(const QString& text);

// True when every character is a digit 0 to 9; true for the empty text.
bool IsStrANumber(const QString& text);

// x rounded to n decimals by adding one half and dropping the fraction.
double Rounder(double x, int n);

} // namespace quarvenda
