#include "PerUseWindow.h"

#include "ScrollToFit.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace quarvenda {

PerUseWindow::PerUseWindow(const QString& name, const QString& caption, QSize client, Sky sky,
                           const Services& services, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint),
      m_services(services), m_sky(sky) {
    setObjectName(name);
    setWindowTitle(caption);
    setFixedSize(client);
}

void PerUseWindow::setVisible(bool visible) {
    if (visible && !m_scroll && minimumSize() == maximumSize())
        fitToScreen();
    QDialog::setVisible(visible);
}

void PerUseWindow::fitToScreen() {
    QScreen* where = parentWidget() ? parentWidget()->screen() : screenOfPointer();
    if (!where)
        return;
    const QRect free = where->availableGeometry();
    const QSize client = size();
    const QSize room(free.width(), free.height() - kTitleAllowance);
    if (client.width() <= room.width() && client.height() <= room.height())
        return;
    // Everything on the window moves onto one content widget that scrolls.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panContenuto"));
    content->setFixedSize(client);
    const QSize fitted(std::min(client.width(), room.width()),
                       std::min(client.height(), room.height()));
    setFixedSize(fitted);
    m_scroll = scrollContent(this, content, QStringLiteral("scrContenuto"));
    move(free.x() + (free.width() - fitted.width()) / 2,
         free.y() + std::max(0, (free.height() - fitted.height() - kTitleAllowance) / 2));
}

void PerUseWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void PerUseWindow::closeEvent(QCloseEvent* event) {
    // Only a way out the window offers itself may close it.
    if (!m_leaving) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void PerUseWindow::done(int result) {
    m_leaving = true;
    QDialog::done(result);
    m_leaving = false;
}

void PerUseWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QLinearGradient g(0, 0, 0, height());
    g.setColorAt(0, m_sky.top);
    g.setColorAt(1, m_sky.bottom);
    p.fillRect(rect(), g);
}

} // namespace quarvenda
