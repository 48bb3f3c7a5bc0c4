#pragma once

#include "InstalmentRules.h"
#include "common/RecordStore.h"
#include "widgets/ResidentWindow.h"

#include <array>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;

namespace quarvenda {

class RecordCard;
class StatusLine;

// The visitor archive form: one record of "Visitatori.pro" in 45 fields.
class TfrmAnagrafica : public ResidentWindow {
    Q_OBJECT
public:
    TfrmAnagrafica(const Services& services, Router& router);
    ~TfrmAnagrafica() override;

    // Puts a whole record on screen, bound to its 1-based position.
    void loadCard(const VisitorTexts& texts, int position);
    VisitorTexts cardTexts() const;

private:
    void onShow() override;
    void blankCard();
    QString archiveFile() const;

    void cmdSalvaClick();
    void browse(Browse arrow);
    void cmdCartellaClick();
    void normaliseAmountField(QLineEdit* edit);

    // Text of every field: the 45 controls (a province list through its
    // edit) followed by the six hidden labels.
    std::array<QLineEdit*, TSchedaAnagrafica::kVisibleFields> m_edits{};
    std::array<QLabel*, TSchedaAnagrafica::FieldCount - TSchedaAnagrafica::kVisibleFields>
        m_hidden{};
    std::array<QComboBox*, 2> m_provinces{};
    QLabel* m_lblPosizione;
    StatusLine* m_panInfo;
    std::unique_ptr<RecordCard> m_card;
};

} // namespace quarvenda
