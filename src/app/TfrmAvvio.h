#pragma once

#include "widgets/ResidentWindow.h"

namespace quarvenda {

extern const QString kMakerSite;

// The start menu: three columns lead to the work areas; closing it ends the
// program.
class TfrmAvvio : public ResidentWindow {
    Q_OBJECT
public:
    TfrmAvvio(const Services& services, Router& router);

private:
    void buildCorners(QWidget* p);
    void onClose() override;
    void goTo(Resident area);
};

} // namespace quarvenda
