#pragma once

#include <QDate>
#include <QString>

namespace quarvenda {

// A tax code read off a health card by a scanner, with what it says of its
// holder; the date is null when the code's date part is no date.
struct ScannedTaxCode {
    QString code{}; // capitals
    QString sex{};  // "M" or "F"
    QDate born{};
};

// A window that has a use for a scanned tax code.
class TaxCodeScanTaker {
public:
    virtual ~TaxCodeScanTaker() = default;
    virtual void takeTaxCode(const ScannedTaxCode& scan) = 0;
};

} // namespace quarvenda
