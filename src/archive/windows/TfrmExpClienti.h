#pragma once

#include "widgets/ExportWindow.h"

namespace quarvenda {

// The archive export: every visitor, written to "Visitatori.xls".
class TfrmExpClienti : public ExportWindow {
    Q_OBJECT
public:
    TfrmExpClienti(const Services& services, QWidget* parent);
};

} // namespace quarvenda
