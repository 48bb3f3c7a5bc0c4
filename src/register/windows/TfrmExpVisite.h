#pragma once

#include "widgets/ExportWindow.h"

namespace quarvenda {

// The visit register export: every visit of the year file open in the visit
// form, written to "Registro_Visite.xls".
class TfrmExpVisite : public ExportWindow {
    Q_OBJECT
public:
    TfrmExpVisite(const Services& services, QWidget* parent, const QString& yearFile);
};

} // namespace quarvenda
