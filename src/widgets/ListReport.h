#pragma once

#include "Page.h"

#include "common/LineList.h"

namespace quarvenda {

// The list report: A4 landscape with 10 mm margins, the title band
// `txtTitolo`, the lines `txtRiepilogo` in Courier New over as many pages as
// needed, and the band `txtPagina` with the print date at the foot of every
// page, so each sheet says what it is.
struct ListReportLook {
    double linePoints = 8;
};

PageDocument listReport(const QString& title, const LineList& lines, const QString& date,
                        const ListReportLook& look = {});

// How many lines of that size one page holds.
int listLinesPerPage(const ListReportLook& look = {});

} // namespace quarvenda
