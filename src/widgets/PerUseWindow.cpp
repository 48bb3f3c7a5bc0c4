#include "PerUseWindow.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>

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
