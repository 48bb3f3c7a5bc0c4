#include "PerUseWindow.h"

#include <QPainter>

namespace quarvenda {

PerUseWindow::PerUseWindow(const QString& name, const QString& caption, QSize client, Sky sky,
                           const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_services(services), m_sky(sky) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(client);
}

void PerUseWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_sky.top);
    g.setColorAt(1, m_sky.bottom);
    p.fillRect(rect(), g);
}

} // namespace quarvenda
