#include "MarkerLabel.h"

#include "common/Text.h"

namespace quarvenda {

MarkerLabel::MarkerLabel(QWidget* parent, const QString& word) : QLabel(word, parent) {
    setObjectName(QStringLiteral("lblMemory"));
    hide();
}

QString MarkerLabel::word() const {
    return trimText(text());
}

bool MarkerLabel::is(const char* word) const {
    return this->word() == QLatin1String(word);
}

} // namespace quarvenda
