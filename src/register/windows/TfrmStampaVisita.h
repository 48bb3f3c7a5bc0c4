#pragma once

#include "register/core/TSchedaVisita.h"
#include "widgets/PerUseWindow.h"

namespace quarvenda {

// Asks before printing the visit card on screen in its two copies.
class TfrmStampaVisita : public PerUseWindow {
    Q_OBJECT
public:
    // `card` holds the texts of the visit form as they stand, saved or not;
    // `code` the visit's code once it is saved.
    TfrmStampaVisita(const Services& services, QWidget* parent, const VisitTexts& card,
                     const QString& code = {});

private:
    void buildNotice(QWidget* box);
    void btnStampaClick();

    VisitTexts m_card;
    QString m_code;
};

} // namespace quarvenda
