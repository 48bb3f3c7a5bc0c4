#pragma once

#include "TodayListWindow.h"
#include "register/core/RegisterMarkers.h"
#include "widgets/ScannedTaxCode.h"
#include "widgets/SearchWindow.h"

namespace quarvenda {

// The visit search; a visit chosen there goes back only to the register.
class TfrmTrovaVisite : public SearchWindow, public TaxCodeScanTaker {
    Q_OBJECT
public:
    TfrmTrovaVisite(const Services& services, QWidget* parent, const QString& yearFile,
                    VisitHandBack handBack);

    void setOpener(VisitSearchOpener opener);

    // A scanned tax code is looked for in the tax code filter.
    void takeTaxCode(const ScannedTaxCode& scan) override;

protected:
    Search search() const override;
    LineFinder lineFinder() const override;
    void handBack(const std::vector<FoundRecord>& found) override;
    QString reportTitle() const override;

private:
    QString m_yearFile;
    VisitHandBack m_handBack;
    VisitSearchOpener m_opener = VisitSearchOpener::Other;
};

} // namespace quarvenda
