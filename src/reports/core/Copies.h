#pragma once

#include <QString>

#include <variant>

namespace quarvenda {

// What the copies box's answer comes to: a number of copies to preset, or a
// warning to show and nothing printed.
struct CopiesRefused {
    QString warning;
};

// Letters or nothing mean one copy, digits their number. Zero prints nothing,
// and more than 99 (a run of digits too long for any number among them) is
// refused rather than sending hundreds of pages to the printer.
std::variant<int, CopiesRefused> copiesToPrint(const QString& answer);

constexpr int kMostCopies = 99;

} // namespace quarvenda
