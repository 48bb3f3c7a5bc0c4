#pragma once

#include <QString>

namespace quarvenda {

// The text a message box shows: the texts break their lines as "\r\n" or
// "\n\r" alike, and each pair, like a lone "\r" or "\n", is one line break.
QString displayedText(const QString& text);

} // namespace quarvenda
