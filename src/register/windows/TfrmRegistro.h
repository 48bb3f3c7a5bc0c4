#pragma once

#include "register/core/TSchedaVisita.h"
#include "widgets/RecordForm.h"

#include <array>

class QLabel;
class QLineEdit;

namespace quarvenda {

enum class VisitorChoice;

// The visit form: one visit card of the year file named in lblFile.
class TfrmRegistro : public RecordForm<TSchedaVisita> {
    Q_OBJECT
public:
    TfrmRegistro(const Services& services, Router& router);

    // Set by the year selection before the form is shown.
    void setYearFile(const QString& path, const QString& caption);

private:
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
    QLabel* m_lblFile;
};

} // namespace quarvenda
