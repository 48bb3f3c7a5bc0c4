/*
 * Declares the VAT number check window; its behaviour comes from CodeCheckWindow.
 */
#pragma once

#include "CodeCheckWindow.h"

namespace quarvenda {

class TfrmPartitaIva : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmPartitaIva(const Services& services, QWidget* parent);
};

} // namespace quarvenda
