#pragma once

#include "archive/core/VisitorChoice.h"
#include "common/RecordLines.h"
#include "register/core/TSchedaVisita.h"
#include "widgets/RecordForm.h"
#include "widgets/ScannedTaxCode.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace quarvenda {

class ExitDesk;

// Opens the visitor search over `opener`, preset for `choice` and, when one
// is given, showing the cards of `taxCode`; returns when it has closed.
using VisitorFinder = std::function<void(QWidget* opener, VisitorChoice choice,
                                         const QString& taxCode, VisitorHandBack handBack)>;

// The visit form: one visit card of the year file set by the year selection.
class TfrmRegistro : public RecordForm<TSchedaVisita>, public TaxCodeScanTaker {
    Q_OBJECT
public:
    TfrmRegistro(const Services& services, Router& router);

    // Set by the year selection before the form is shown.
    void setYearFile(const QString& path, const QString& caption);
    // Where a visitor is looked up for the card, set by the program.
    void setVisitorFinder(VisitorFinder find) { m_findVisitor = std::move(find); }
    // The desk whose quick exit the list of those still inside offers.
    void setExitDesk(ExitDesk* desk) { m_exitDesk = desk; }

    // A new card for the holder of a scanned health card: from the archive
    // when it knows the code, otherwise with the code alone; both with the
    // entry's date and time.
    void takeTaxCode(const ScannedTaxCode& scan) override;

private:
    void buildSections(QWidget* p);
    void buildCardEdits(QWidget* p);
    void buildSideButtons(QWidget* p);
    struct CardEdit;
    struct SideButton;

    void onShow() override;
    QString recordFile() const override;
    std::optional<FieldFailure> checkCard(const VisitTexts& texts) const override;

    void blankCard();
    void fillToday(const CardEdit& row);
    void fillNow(const CardEdit& row);
    void importVisitor(const CardEdit& row);
    void cardForScan(const QString& code, const std::vector<FoundRecord>& cards);
    void startCardOf(const VisitorTexts& visitor);
    void buildReload();
    void watchCard();
    void reloadCard();
    void checkTaxCode(const CardEdit& row);
    void openHelp();
    void printCard();
    void exportYear();
    void findVisit();
    template <class List> void openList();

    std::array<QLineEdit*, TSchedaVisita::FieldCount> m_edits{};
    VisitorFinder m_findVisitor;
    ExitDesk* m_exitDesk = nullptr;
    QString m_yearFile;
    QLabel* m_lblFile = nullptr; // shows m_yearFile
    // The bound card's record is looked at again while it is shown: the
    // file's stamp when last looked at, and the card a change was told for.
    FileStamp m_seen;
    bool m_looking = false;
    std::optional<int> m_toldFor;
    QPushButton* m_btnRicarica = nullptr;
};

} // namespace quarvenda
