/*
 * Renders an SVG over the label's whole rectangle at each repaint, replacing QLabel's own
 * painting, so a text or pixmap set on it would not show.
 */
#include "PictureLabel.h"

#include <QPainter>

namespace quarvenda {

PictureLabel::PictureLabel(const QString& name, const QString& resource, QWidget* parent, Fit fit)
    : QLabel(parent), m_renderer(resource) {
    setObjectName(name);
    m_renderer.setAspectRatioMode(fit == Stretch ? Qt::IgnoreAspectRatio : Qt::KeepAspectRatio);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void PictureLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    m_renderer.render(&p, rect());
}

} // namespace quarvenda
