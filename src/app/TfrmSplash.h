#pragma once

#include "AboutWindow.h"

namespace quarvenda {

// The credits window: the maker's picture and a link to the maker's site.
class TfrmSplash : public AboutWindow {
    Q_OBJECT
public:
    TfrmSplash(const Services& services, QWidget* parent);
};

} // namespace quarvenda
