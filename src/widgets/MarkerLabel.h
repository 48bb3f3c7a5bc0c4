#pragma once

#include <QLabel>

namespace quarvenda {

// The hidden label `lblMemory`: a marker word written by one handler and read
// by another to decide where to go or what to do, always read trimmed and
// compared exactly.
class MarkerLabel : public QLabel {
public:
    explicit MarkerLabel(QWidget* parent, const QString& word = QString());
    QString word() const;
    bool is(const char* word) const;
};

} // namespace quarvenda
