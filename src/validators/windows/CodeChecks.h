#pragma once

#include "common/Text.h"
#include "widgets/Services.h"

class QWidget;

namespace quarvenda {

// Opens a check window with the trimmed text in its edit; returns when it has closed.
template <class Window>
void openCheck(const Services& services, QWidget* opener, const QString& text) {
    Window window(services, opener);
    window.setEntry(trimText(text));
    window.exec();
}

// Opens the tax code check, or the VAT number check for an all-digit code,
// with the trimmed code in its edit; returns when the window has closed.
void openTaxCodeCheck(const Services& services, QWidget* opener, const QString& code);

} // namespace quarvenda
