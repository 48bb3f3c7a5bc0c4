#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace quarvenda {

class JobRunner;

// The checks a form offers beside a code field.
enum class CodeCheck {
    TaxCode, // a tax code, or a VAT number when it is all digits
    VatNumber,
    Iban,
    CreditCard,
};

// What the windows of one feature ask of another's. The application answers,
// so features meet only there. Each call returns once what it opened is done.
class FeatureLinks {
public:
    virtual ~FeatureLinks() = default;
    // The check window with the trimmed text in its edit.
    virtual void openCheck(QWidget* opener, CodeCheck check, const QString& text) = 0;
    // The backup window.
    virtual void openBackup(QWidget* opener) = 0;
    // A visitor's requests on their own data, for the card stored at
    // `position`: a print of everything kept on them, run through `jobs`...
    virtual void printPersonData(QWidget* opener, JobRunner& jobs, int position) = 0;
    // ...or the erasure; `erased` lets the form let go of what it shows.
    virtual void eraseOnRequest(QWidget* opener, JobRunner& jobs, int position,
                                std::function<void()> erased) = 0;
};

} // namespace quarvenda
