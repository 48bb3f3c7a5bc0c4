#pragma once

#include "AboutWindow.h"

namespace quarvenda {

extern const QString kMakerEmail;

// The information window: the product logo and a link that starts an e-mail
// to the maker.
class TfrmInfo : public AboutWindow {
    Q_OBJECT
public:
    TfrmInfo(const Services& services, QWidget* parent);
};

} // namespace quarvenda
