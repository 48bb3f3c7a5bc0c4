/*
 * Paints an SVG, with an optional caption below it, as a button whose clicks and pressed state
 * come from QAbstractButton. Each state change shows only through a repaint, where the picture
 * shifts while pressed and gains a frame while focused.
 */
#include "PictureButton.h"

#include "Palette.h"

#include <QKeyEvent>
#include <QPainter>

namespace quarvenda {

PictureButton::PictureButton(const QString& name, const QString& resource, QWidget* parent)
    : QAbstractButton(parent), m_renderer(resource) {
    setObjectName(name);
    m_renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches it; a click does not take the focus from the field being
    // typed in, as a toolbar picture never did.
    setFocusPolicy(Qt::TabFocus);
}

void PictureButton::setCaption(const QString& caption) {
    m_caption = caption;
    // An accessible name set earlier wins over the caption.
    if (accessibleName().isEmpty())
        setAccessibleName(caption);
    update();
}

bool PictureButton::hitButton(const QPoint& pos) const {
    return rect().contains(pos);
}

void PictureButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Shows the button pressed for a moment before it clicks; Space goes to the base class.
        animateClick();
        event->accept();
        return;
    }
    QAbstractButton::keyPressEvent(event);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.save();
    if (isDown())
        p.translate(1, 1);
    if (m_caption.isEmpty()) {
        m_renderer.render(&p, rect());
    } else {
        const int captionHeight = fontMetrics().height() + 2;
        // With a font height of 14 in a button 64 high, the caption takes the last 16 pixels and
        // the picture runs from 2 to 48.
        m_renderer.render(&p, QRectF(rect()).adjusted(0, 2, 0, -captionHeight));
        p.setPen(palette::kCaption);
        p.drawText(QRect(0, height() - captionHeight, width(), captionHeight), Qt::AlignCenter,
                   m_caption);
    }
    // Undoes the pressed shift, so the focus frame stays still.
    p.restore();
    if (hasFocus()) {
        p.setPen(QPen(palette::kFocus, 2.5));
        p.setBrush(Qt::NoBrush);
        // The pen reaches 1.25 to each side of its line, so an inset of 1.5 keeps the frame
        // unclipped.
        p.drawRoundedRect(QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5), 4, 4);
    }
}

} // namespace quarvenda
