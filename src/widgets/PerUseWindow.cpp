#include "PerUseWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QScreen>
#include <QScrollArea>

#include <QKeyEvent>
#include <QPainter>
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
    QScreen* where = parentWidget() ? parentWidget()->screen() : nullptr;
    if (!where)
        where = QGuiApplication::screenAt(QCursor::pos());
    if (!where)
        where = QGuiApplication::primaryScreen();
    if (!where)
        return;
    constexpr int kTitleAllowance = 40; // a title bar not drawn yet
    const QRect free = where->availableGeometry();
    const QSize client = size();
    const QSize room(free.width(), free.height() - kTitleAllowance);
    if (client.width() <= room.width() && client.height() <= room.height())
        return;
    // Everything on the window moves onto one content widget that scrolls.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("panContenuto"));
    content->setFixedSize(client);
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow()) {
            const QRect place = child->geometry();
            const bool shown = !child->isHidden();
            child->setParent(content);
            child->setGeometry(place);
            child->setVisible(shown);
        }
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrContenuto"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->viewport()->setAutoFillBackground(false); // the sky shows through
    m_scroll->setWidget(content);
    content->setAutoFillBackground(false);
    const QSize fitted(std::min(client.width(), room.width()),
                       std::min(client.height(), room.height()));
    setFixedSize(fitted);
    m_scroll->setGeometry(rect());
    connect(qApp, &QApplication::focusChanged, m_scroll, [this, content](QWidget*, QWidget* now) {
        if (now && content->isAncestorOf(now))
            m_scroll->ensureWidgetVisible(now, 8, 8);
    });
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
