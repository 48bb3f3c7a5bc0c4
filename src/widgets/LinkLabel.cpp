/*
 * Makes a label, and whatever picture follows it, act as one link. The label is its own event
 * filter too, so presses on either widget take the same path through eventFilter, colour the text
 * and end in the same clicked().
 */
#include "LinkLabel.h"

#include "Palette.h"

#include <QMouseEvent>

namespace quarvenda {

LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    QFont f(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
    setHeld(false);
    follow(this);
}

void LinkLabel::follow(QWidget* picture) {
    picture->installEventFilter(this);
    picture->setCursor(Qt::PointingHandCursor);
}

void LinkLabel::setHeld(bool held) {
    QPalette p = palette();
    p.setColor(QPalette::WindowText, held ? palette::kOrange : palette::kDarkBlue);
    setPalette(p);
}

bool LinkLabel::eventFilter(QObject* watched, QEvent* event) {
    auto* widget = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::MouseButtonPress) {
        setHeld(true);
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        setHeld(false);
        const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
        // Qt sends the release to the widget that was pressed, even with the pointer outside it,
        // so the position decides whether it counts.
        if (widget->rect().contains(at))
            emit clicked();
        return true;
    }
    return QLabel::eventFilter(watched, event);
}

} // namespace quarvenda
