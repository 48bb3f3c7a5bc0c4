#include "ResidentWindow.h"

#include "Palette.h"
#include "ScrollToFit.h"

#include <QCloseEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace quarvenda {

ResidentWindow::ResidentWindow(const QString& name, const QString& caption,
                               const Services& services, Router& router)
    : m_services(services), m_router(router), m_panel(new QWidget(this)) {
    setObjectName(name);
    setWindowTitle(caption);
    m_panel->setObjectName(QStringLiteral("panPrincipale"));
    m_panel->setFixedSize(kPanelSize);
    // No minimum: on a small screen the panel scrolls inside the maximised window.
}

void ResidentWindow::present() {
    if (!m_fixedSize) {
        showMaximized();
        return;
    }
    QScreen* where = screenOfPointer();
    if (!where) {
        show();
        return;
    }
    if (where != screen())
        setScreen(where);
    const QRect free = where->availableGeometry();
    // The frame as the window manager drew it last time, or room for a title bar.
    const QSize frame = isVisible() || frameGeometry().size() != size()
                            ? frameGeometry().size() - size()
                            : QSize(0, kTitleAllowance);
    const QRect room(free.topLeft(), free.size() - frame);
    if (m_client.width() > room.width() || m_client.height() > room.height())
        fitInto(room);
    // Centred in the free area, never under a panel or a task bar.
    move(centredCorner(free, size() + frame, free));
    show();
}

void ResidentWindow::fitInto(const QRect& room) {
    const QSize fitted(std::min(m_client.width(), room.width()),
                       std::min(m_client.height(), room.height()));
    setMinimumSize(fitted);
    setFixedSize(fitted);
}

void ResidentWindow::makeFixedSize(QSize client) {
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    setMinimumSize(client);
    setFixedSize(client);
    m_panel->setFixedSize(client);
    m_fixedSize = true;
    m_client = client;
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
    // A screen too small for the panel: it scrolls rather than being cut.
    if (!m_scroll && (width() < m_panel->width() || height() < m_panel->height()))
        m_scroll = scrollContent(this, m_panel, QStringLiteral("scrPannello"));
    if (m_scroll)
        m_scroll->setGeometry(rect());
    else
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
