#pragma once

#include <QString>

class QWidget;

namespace quarvenda {

// A line shown for a few seconds over the foot of a window (`lblAvviso`),
// taking neither the focus nor a click: news of something done out of the
// operator's sight, such as an exit registered by a scan.
void showNotice(QWidget* window, const QString& text, int ms = 5000);

} // namespace quarvenda
