/*
 * Declares the tax code check window; its behaviour comes from CodeCheckWindow.
 */
#pragma once

#include "CodeCheckWindow.h"

namespace quarvenda {

class TfrmCodFisc : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmCodFisc(const Services& services, QWidget* parent);
};

} // namespace quarvenda
