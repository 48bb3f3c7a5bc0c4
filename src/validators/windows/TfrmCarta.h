/*
 * Declares the card check window; its behaviour comes from CodeCheckWindow.
 */
#pragma once

#include "CodeCheckWindow.h"

namespace quarvenda {

class TfrmCarta : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmCarta(const Services& services, QWidget* parent);
};

} // namespace quarvenda
