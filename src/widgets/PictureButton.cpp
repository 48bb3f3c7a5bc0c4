#include "PictureButton.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarvenda {

PictureButton::PictureButton(const QString& name, const QString& resource, QWidget* parent,
                             bool clickable)
    : QWidget(parent), m_renderer(resource), m_clickable(clickable) {
    setObjectName(name);
    m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    if (clickable)
        setCursor(Qt::PointingHandCursor);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_pressed)
        p.translate(1, 1);
    m_renderer.render(&p, rect());
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    if (m_clickable && event->button() == Qt::LeftButton) {
        m_pressed = true;
        update();
        event->accept();
        return;
    }
    QWidget::mousePressEvent(event);
}

void PictureButton::mouseReleaseEvent(QMouseEvent* event) {
    const bool wasPressed = m_pressed;
    m_pressed = false;
    update();
    if (m_clickable && wasPressed && event->button() == Qt::LeftButton &&
        rect().contains(event->position().toPoint()))
        emit clicked();
    event->accept();
}

} // namespace quarvenda
