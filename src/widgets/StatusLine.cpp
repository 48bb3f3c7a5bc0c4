/*
 * Shows hover texts by watching other widgets' events. addHover and addBackground record a widget
 * and install the line as its event filter; eventFilter then looks the widget up in the two
 * collections and sets or clears the text. It returns false throughout, so the watched widgets
 * still get their events.
 */
#include "StatusLine.h"

#include "Palette.h"

#include <QMouseEvent>

namespace quarvenda {

StatusLine::StatusLine(const QString& initialText, QWidget* parent) : QLabel(initialText, parent) {
    setObjectName(QStringLiteral("panInfo"));
    setFont(QFont(QStringLiteral("Tahoma"), 12));
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("QLabel#panInfo { color: white; background: qlineargradient("
                                 "x1:0, y1:0, x2:0, y2:1, stop:0 %1, stop:1 %2);"
                                 " padding-left: 10px; }")
                      .arg(palette::css(palette::kSteel), palette::css(palette::kNavy)));
}

void StatusLine::addHover(QWidget* control, const QString& text) {
    // A second text for the same control replaces the first.
    m_hovers.insert(control, text);
    // What the hover says is what a screen reader says of a control without text.
    if (control->accessibleName().isEmpty())
        control->setAccessibleName(text);
    control->installEventFilter(this);
}

void StatusLine::addBackground(QWidget* background) {
    m_backgrounds.insert(background);
    // Without tracking, Qt sends moves only while a mouse button is held.
    background->setMouseTracking(true);
    background->installEventFilter(this);
}

bool StatusLine::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::Enter && type != QEvent::MouseMove)
        return false;
    // Hover texts are looked up first, so a widget registered both ways shows its text.
    if (auto it = m_hovers.constFind(watched); it != m_hovers.constEnd()) {
        setText(*it);
    } else if (m_backgrounds.contains(watched) && type == QEvent::MouseMove) {
        // Only the bare background empties the line, not a control on it.
        auto* widget = static_cast<QWidget*>(watched);
        const QPoint pos = static_cast<QMouseEvent*>(event)->position().toPoint();
        // A move that a child ignores reaches its parent as well, hence the look at what lies
        // under the pointer.
        QWidget* under = widget->childAt(pos);
        if (!under || m_backgrounds.contains(under))
            clear();
    }
    return false;
}

} // namespace quarvenda
