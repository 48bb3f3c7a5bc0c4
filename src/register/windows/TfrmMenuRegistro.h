#pragma once

#include "register/core/RegisterMarkers.h"
#include "widgets/ResidentWindow.h"
#include "widgets/ScannedTaxCode.h"

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quarvenda {

class ExitDesk;
class MarkerLabel;

// The gate of the visit register: chooses the year file for the visit form,
// or goes on to the monthly charts.
class TfrmMenuRegistro : public ResidentWindow, public TaxCodeScanTaker {
    Q_OBJECT
public:
    // Receives the year file's path and the caption for the visit form.
    using OpenRegister = std::function<void(const QString& path, const QString& caption)>;

    // With a desk, the menu also takes a visit's code and registers its exit.
    TfrmMenuRegistro(const Services& services, Router& router, OpenRegister openRegister,
                     ExitDesk* exitDesk = nullptr);

    // Where a tax code scanned here goes, once the visit form is open.
    void setScanForward(std::function<void(const ScannedTaxCode&)> forward) {
        m_forwardScan = std::move(forward);
    }
    // A health card scanned here opens the visit form of this year with it.
    void takeTaxCode(const ScannedTaxCode& scan) override;

private:
    void buildHeading(QWidget* p);
    void buildYearSection(QWidget* p);
    void buildStatisticsSection(QWidget* p);
    void buildFoot(QWidget* p, ExitDesk* exitDesk);
    void onShow() override;
    void onClose() override;
    void btnApriFattureClick();
    void openYear(const QString& year);
    void btnApriRiepStatsClick();

    OpenRegister m_openRegister;
    std::function<void(const ScannedTaxCode&)> m_forwardScan;
    QLineEdit* m_txtAnnoFatture;
    // Where the menu goes when it closes; lblMemory shows it.
    void setNext(RegisterMenuNext next);

    RegisterMenuNext m_next = RegisterMenuNext::Avvio;
    MarkerLabel* m_lblMemory;
};

} // namespace quarvenda
