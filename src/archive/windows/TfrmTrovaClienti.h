#pragma once

#include "archive/core/TSchedaAnagrafica.h"
#include "archive/core/VisitorChoice.h"
#include "widgets/ScannedTaxCode.h"
#include "widgets/SearchWindow.h"

#include <functional>

namespace quarvenda {

// The visitor search: its opener says what the chosen visitor is for, and the
// marker word shows it.
class TfrmTrovaClienti : public SearchWindow, public TaxCodeScanTaker {
    Q_OBJECT
public:
    TfrmTrovaClienti(const Services& services, QWidget* parent, VisitorHandBack handBack);

    void setChoice(VisitorChoice choice) {
        m_choice = choice;
        setMarker(markerWord(choice));
    }

    // A scanned tax code is looked for in the tax code filter.
    void takeTaxCode(const ScannedTaxCode& scan) override;

protected:
    Search search() const override;
    LineFinder lineFinder() const override;
    void handBack(const std::vector<FoundRecord>& found) override;
    QString reportTitle() const override;

private:
    QString archiveFile() const;

    VisitorHandBack m_handBack;
    std::optional<VisitorChoice> m_choice; // none: nothing goes back
};

} // namespace quarvenda
