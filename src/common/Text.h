#pragma once

#include <QString>

namespace quarvenda {

// Removes leading and trailing characters whose code is 32 or less.
QString trimText(const QString& text);

// Case folding limited to the letters A to Z: accented letters compare exactly.
QString lowerAZ(const QString& text);
QString upperAZ(const QString& text);

// True when every character is a digit 0 to 9; true for the empty text.
bool IsStrANumber(const QString& text);

// x rounded to n decimals by adding one half and dropping the fraction.
double Rounder(double x, int n);

} // namespace quarvenda
