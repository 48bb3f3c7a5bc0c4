/*
 * Declares the IBAN check window; its behaviour comes from CodeCheckWindow.
 */
#pragma once

#include "CodeCheckWindow.h"

namespace quarvenda {

class TfrmIban : public CodeCheckWindow {
    Q_OBJECT
public:
    TfrmIban(const Services& services, QWidget* parent);
};

} // namespace quarvenda
