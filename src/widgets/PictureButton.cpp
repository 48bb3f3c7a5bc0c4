#include "PictureButton.h"

#include "Palette.h"

#include <QMouseEvent>
#include <QPainter>

namespace quarvenda {

PictureButton::PictureButton(const QString& name, const QString& resource, QWidget* parent,
                             PictureKind kind)
    : QWidget(parent), m_renderer(resource), m_clickable(kind == PictureKind::Button) {
    setObjectName(name);
    m_renderer.setAspectRatioMode(kind == PictureKind::Band ? Qt::IgnoreAspectRatio
                                                            : Qt::KeepAspectRatio);
    if (m_clickable)
        setCursor(Qt::PointingHandCursor);
}

void PictureButton::setCaption(const QString& caption) {
    m_caption = caption;
    update();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (m_pressed)
        p.translate(1, 1);
    if (m_caption.isEmpty()) {
        m_renderer.render(&p, rect());
        return;
    }
    const int captionHeight = fontMetrics().height() + 2;
    m_renderer.render(&p, QRectF(rect()).adjusted(0, 2, 0, -captionHeight));
    p.setPen(palette::kCaption);
    p.drawText(QRect(0, height() - captionHeight, width(), captionHeight), Qt::AlignCenter,
               m_caption);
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
