/*
 * Paints a yellow rounded rectangle behind an edit while it has the focus. attach creates the
 * rectangle hidden, as a sibling of the edit, and installs an event filter that belongs to the
 * edit and shows or hides it as the focus comes and goes.
 */
#include "FocusHighlight.h"

#include <QEvent>
#include <QPainter>

namespace quarvenda {

HighlightRect::HighlightRect(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void HighlightRect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QLinearGradient border(r.topLeft(), r.bottomLeft());
    border.setColorAt(0, QColor(255, 215, 0));
    border.setColorAt(1, Qt::white);
    p.setPen(QPen(QBrush(border), 1.5));
    p.setBrush(QColor(255, 236, 80));
    p.drawRoundedRect(r, 3, 3);
}

HighlightRect* FocusHighlight::attach(QWidget* edit) {
    auto* rect = new HighlightRect(edit->parentWidget());
    QString name = edit->objectName();
    // txtCitta gives effCitta; a name without the prefix is kept whole after "eff".
    if (name.startsWith(u"txt"))
        name = name.mid(3);
    rect->setObjectName(QStringLiteral("eff") + name);
    // An edit at 10, 20 of 100 x 24 gets a rectangle at 6, 16 of 108 x 32. The position is copied
    // once and doesn't follow later moves.
    rect->setGeometry(edit->geometry().adjusted(-4, -4, 4, 4));
    rect->stackUnder(edit);
    rect->hide();
    edit->installEventFilter(new FocusHighlight(edit, rect));
    return rect;
}

FocusHighlight::FocusHighlight(QWidget* edit, HighlightRect* rect) : QObject(edit), m_rect(rect) {}

bool FocusHighlight::eventFilter(QObject*, QEvent* event) {
    if (!m_rect)
        return false;
    if (event->type() == QEvent::FocusIn)
        m_rect->show();
    else if (event->type() == QEvent::FocusOut)
        m_rect->hide();
    // The filter only watches: false lets the edit handle its own focus event.
    return false;
}

} // namespace quarvenda
