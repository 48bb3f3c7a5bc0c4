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
    // Only a fixed window is placed: the others open maximised.
    const bool fixed = minimumSize() == maximumSize();
    QScreen* where = visible && !isVisible() && fixed ? screenToShowOn() : nullptr;
    if (where) {
        if (!m_scroll)
            fitToScreen(where);
        centre(where);
    }
    QDialog::setVisible(visible);
    // Where the platform knows the frame at once, it is now exact.
    if (where)
        centre(where);
}

QScreen* PerUseWindow::screenToShowOn() const {
    return parentWidget() ? parentWidget()->screen() : screenOfPointer();
}

void PerUseWindow::fitToScreen(QScreen* where) {
    const QRect free = where->availableGeometry();
    const QSize client = size();
    const QSize room(free.width(), free.height() - kTitleAllowance);
    if (client.width() <= room.width() && client.height() <= room.height())
        return;
    // Everything on the window moves onto one content widget that scrolls.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panContenuto"));
    content->setFixedSize(client);
    setFixedSize(std::min(client.width(), room.width()), std::min(client.height(), room.height()));
    m_scroll = scrollContent(this, content, QStringLiteral("scrContenuto"));
}

void PerUseWindow::centre(QScreen* where) {
    // The frame: this window's once drawn, else its opener's, which the same
    // window manager decorates alike, else room for a title bar.
    const QWidget* opener = parentWidget() ? parentWidget()->window() : nullptr;
    QSize frame = frameGeometry().size() - size();
    if (frame.isNull() && opener && opener->isVisible())
        frame = opener->frameGeometry().size() - opener->size();
    if (frame.isNull())
        frame = QSize(0, kTitleAllowance);
    const QRect free = where->availableGeometry();
    const QRect over = m_onOpener && opener && opener->isVisible() ? opener->frameGeometry() : free;
    move(centredCorner(over, size() + frame, free));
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
