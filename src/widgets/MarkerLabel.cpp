/*
 * Builds a label that stays hidden when its parent is shown.
 */
#include "MarkerLabel.h"

namespace quarvenda {

MarkerLabel::MarkerLabel(QWidget* parent, const QString& word) : QLabel(word, parent) {
    setObjectName(QStringLiteral("lblMemory"));
    hide();
}

} // namespace quarvenda
