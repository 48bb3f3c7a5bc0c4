#pragma once

#include <QString>

#include <stdexcept>

namespace quarvenda {

// A stored value that is not hexadecimal.
class ConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reversible scrambler older installations kept the access password
// with: every character (its low 8 bits) became two upper-case hexadecimal
// digits. Such a settings file is still read; a new password is stored hashed.
class TCrypt {
public:
    // An odd last digit is ignored; throws ConversionError for a pair that is
    // not hexadecimal.
    static QString Desencripta(const QString& scrambled);

    // The high byte of the start key is a character no trimmed password can
    // begin with, so no scramble of one ever begins with "00".
    static constexpr quint16 kStartKey = 0x1B5A;
    static constexpr quint16 kMultiplier = 52845;
    static constexpr quint16 kAddend = 22719;
};

} // namespace quarvenda
