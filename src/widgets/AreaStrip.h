#pragma once

#include <QWidget>

namespace quarvenda {

// The strip across the top of a window: the product's name and the area the
// window belongs to.
class AreaStrip : public QWidget {
    Q_OBJECT
public:
    AreaStrip(const QString& name, const QString& area, QWidget* parent);
    QString area() const { return m_area; }
    void setArea(const QString& area);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString m_area;
};

} // namespace quarvenda
