#pragma once

#include "register/core/TSchedaVisita.h"
#include "widgets/PerUseWindow.h"

namespace quarvenda {

// Asks before printing the visit card on screen in its two copies.
class TfrmStampaVisita : public PerUseWindow {
    Q_OBJECT
public:
    // `card` holds the texts of the visit form as they stand, saved or not.
    TfrmStampaVisita(const Services& services, QWidget* parent, const VisitTexts& card);

private:
    void btnStampaClick();

    VisitTexts m_card;
};

} // namespace quarvenda
