#pragma once

#include "TSchedaVisita.h"
#include "VisitRules.h"
#include "common/RecordStore.h"
#include "widgets/ResidentWindow.h"

#include <array>
#include <functional>
#include <memory>

class QLabel;
class QLineEdit;

namespace quarvenda {

class RecordCard;
class StatusLine;

// The visit form: one visit card of the year file named in lblFile.
class TfrmRegistro : public ResidentWindow {
    Q_OBJECT
public:
    TfrmRegistro(const Services& services, Router& router);
    ~TfrmRegistro() override;

    // Set by the year selection before the form is shown.
    void setYearFile(const QString& path, const QString& caption);

    // Puts a whole record on the card, bound to its 1-based position.
    void loadCard(const VisitTexts& texts, int position);

private:
    void onShow() override;
    void blankCard();
    VisitTexts cardTexts() const;
    QString yearFile() const;

    void btnSalvaClick();
    void browse(Browse arrow);
    void codeCheckClick();
    void importClick(const QString& marker);
    template <class List> void openList();
    std::function<void(const VisitTexts&, int)> cardLoader();

    std::array<QLineEdit*, TSchedaVisita::FieldCount> m_edits{};
    QLabel* m_lblFile;
    QLabel* m_lblPosizione;
    StatusLine* m_panInfo;
    std::unique_ptr<RecordCard> m_card;
};

} // namespace quarvenda
