#pragma once

#include <QString>

#include <functional>

namespace quarvenda {

// The text a message box shows: the texts break their lines as "\r\n" or
// "\n\r" alike, and each pair, like a lone "\r" or "\n", is one line break.
QString displayedText(const QString& text);

// A folder or file named between double quotes ("/srv/portineria") kept on
// one line of a box: joined where `fitsOneLine` says a line holds it, else
// broken only after a "/". The characters shown are the same.
QString pathsKeptWhole(const QString& text, const std::function<bool(const QString&)>& fitsOneLine);

} // namespace quarvenda
