#pragma once

#include "archive/core/VisitorChoice.h"
#include "register/core/TSchedaVisita.h"
#include "widgets/RecordForm.h"

#include <array>

class QLabel;
class QLineEdit;

namespace quarvenda {

class ExitDesk;

// Opens the visitor search over `opener`, preset for `choice`; returns when
// it has closed.
using VisitorFinder =
    std::function<void(QWidget* opener, VisitorChoice choice, VisitorHandBack handBack)>;

// The visit form: one visit card of the year file set by the year selection.
class TfrmRegistro : public RecordForm<TSchedaVisita> {
    Q_OBJECT
public:
    TfrmRegistro(const Services& services, Router& router);

    // Set by the year selection before the form is shown.
    void setYearFile(const QString& path, const QString& caption);
    // Where a visitor is looked up for the card, set by the program.
    void setVisitorFinder(VisitorFinder find) { m_findVisitor = std::move(find); }
    // The desk whose quick exit the list of those still inside offers.
    void setExitDesk(ExitDesk* desk) { m_exitDesk = desk; }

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
};

} // namespace quarvenda
