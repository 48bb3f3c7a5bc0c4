#include "ResidentWindow.h"

#include "Palette.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>

namespace quarvenda {

ResidentWindow::ResidentWindow(const QString& name, const QString& caption,
                               const Services& services, Router& router)
    : m_services(services), m_router(router), m_panel(new QWidget(this)) {
    setObjectName(name);
    setWindowTitle(caption);
    m_panel->setObjectName(QStringLiteral("panPrincipale"));
    m_panel->setFixedSize(kPanelSize);
    setMinimumSize(kPanelSize);
}

void ResidentWindow::present() {
    if (!m_fixedSize) {
        showMaximized();
        return;
    }
    if (QScreen* where = screen())
        move(where->availableGeometry().center() - rect().center());
    show();
}

void ResidentWindow::makeFixedSize(QSize client) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setMinimumSize(client);
    setFixedSize(client);
    m_panel->setFixedSize(client);
    m_fixedSize = true;
}

void ResidentWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Restoring from the task bar is no new arrival.
    if (!event->spontaneous())
        onShow();
}

void ResidentWindow::closeEvent(QCloseEvent* event) {
    onClose();
    event->accept();
}

void ResidentWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_panel->move((width() - m_panel->width()) / 2, (height() - m_panel->height()) / 2);
}

void ResidentWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, palette::kSkyLight);
    g.setColorAt(1, palette::kSkyDark);
    p.fillRect(rect(), g);
}

} // namespace quarvenda
