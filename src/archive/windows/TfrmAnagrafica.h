#pragma once

#include "archive/core/Attachments.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/RecordLines.h"
#include "widgets/FeatureLinks.h"
#include "widgets/RecordForm.h"
#include "widgets/ScannedTaxCode.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quarvenda {

class JobRunner;

// The visitor archive form: one record of "Visitatori.pro" in 45 fields and
// six hidden labels.
class TfrmAnagrafica : public RecordForm<TSchedaAnagrafica>, public TaxCodeScanTaker {
    Q_OBJECT
public:
    TfrmAnagrafica(const Services& services, Router& router);

    // The card of the holder of a scanned health card, or a new card with
    // what the code tells: the sex and the date of birth.
    void takeTaxCode(const ScannedTaxCode& scan) override;

private:
    struct FormField;
    struct Tool;

    // The constructor's parts, panel by panel.
    void buildSections(QWidget* p);
    void buildToolbar(QWidget* p);
    QWidget* buildField(QWidget* p, const FormField& f, const QFont& editFont);
    void buildHiddenFields(QWidget* p);
    void buildPersonRequests(QWidget* p);

    void onShow() override;
    QString recordFile() const override;
    std::optional<FieldFailure> checkCard(const VisitorTexts& texts) const override;

    void blankCard();
    void findVisitor();
    void cardForScan(const ScannedTaxCode& scan, const std::vector<FoundRecord>& cards);
    void openDueList();
    void openHelp();
    void cmdCartellaClick();
    void attachFiles();
    void printCard();
    void writeEmail(const FormField& row);
    void exportArchive();
    template <CodeCheck check> void openCheckOf(const FormField& row);
    void normaliseAmountField(QLineEdit* edit);
    void btnDatiPersonaClick();
    void btnCancellaVisitatoreClick();

    std::array<QLineEdit*, TSchedaAnagrafica::kVisibleFields> m_edits{};
    std::array<QComboBox*, 2> m_provinces{};
    // The card's attachments, shown only in hidden labels.
    AttachmentTexts m_attachments{};
    JobRunner* m_jobs = nullptr;
};

} // namespace quarvenda
