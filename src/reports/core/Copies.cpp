/*
 * Turns the typed answer into a copy count or a warning.
 */
#include "Copies.h"

#include "ReportTexts.h"

#include "common/Text.h"

namespace quarvenda {

std::variant<int, CopiesRefused> copiesToPrint(const QString& answer) {
    const QString digits = trimText(answer);
    if (digits.isEmpty() || !IsStrANumber(answer))
        return 1;
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    if (ok && n == 0)
        return CopiesRefused{kZeroCopies};
    // A number too long fails the conversion and yields 0, so `ok` keeps it from being reported as
    // zero copies.
    if (!ok || n > kMostCopies)
        return CopiesRefused{copiesOutOfRange(kMostCopies)};
    return int(n);
}

} // namespace quarvenda
