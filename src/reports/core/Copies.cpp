#include "Copies.h"

#include "common/Text.h"

namespace quarvenda {

std::variant<int, CopiesRefused> copiesToPrint(const QString& answer) {
    const QString digits = trimText(answer);
    if (digits.isEmpty() || !IsStrANumber(answer))
        return 1;
    bool ok = false;
    const qulonglong n = digits.toULongLong(&ok);
    if (ok && n == 0)
        return CopiesRefused{QStringLiteral("Attenzione: il numero di copie indicato è zero, "
                                            "quindi non viene stampato nulla.")};
    if (!ok || n > kMostCopies)
        return CopiesRefused{
            QStringLiteral("Attenzione: indicare un numero di copie compreso fra 1 e %1.")
                .arg(kMostCopies)};
    return int(n);
}

} // namespace quarvenda
