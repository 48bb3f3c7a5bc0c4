#pragma once

#include <QLabel>

namespace quarvenda {

// The hidden label `lblMemory`: it shows the marker word of what a window
// will do or where it will go; the window keeps that as a value of its own.
class MarkerLabel : public QLabel {
public:
    explicit MarkerLabel(QWidget* parent, const QString& word = QString());
};

} // namespace quarvenda
