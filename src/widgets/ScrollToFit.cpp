/*
 * Picks the screen for a new window, works out its centred corner there and, where the screen is
 * too small, moves a window's widgets into a scroll area that follows the focus.
 */
#include "ScrollToFit.h"

#include <QApplication>
#include <QCursor>
#include <QScreen>
#include <QScrollArea>

#include <algorithm>

namespace quarvenda {

QScreen* screenOfPointer() {
    if (QScreen* at = QGuiApplication::screenAt(QCursor::pos()))
        return at;
    return QGuiApplication::primaryScreen();
}

QPoint centredCorner(const QRect& over, QSize outer, const QRect& free) {
    // With `over` and `free` both 1920 x 1040 at 0,0, an outer size of 800 x 600 gives 560,220; a
    // width of 2000 gives -40, raised to 0.
    return {std::max(free.x(), over.x() + (over.width() - outer.width()) / 2),
            std::max(free.y(), over.y() + (over.height() - outer.height()) / 2)};
}

QScrollArea* scrollContent(QWidget* window, QWidget* content, const QString& name) {
    auto* scroll = new QScrollArea(window);
    scroll->setObjectName(name);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setAlignment(Qt::AlignCenter);
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->viewport()->setAutoFillBackground(false);
    const QPoint at = content->parentWidget() == window ? content->pos() : QPoint();
    for (QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child != content && child != scroll && !child->isWindow()) {
            const QRect place = child->geometry();
            // Read before setParent, which hides the widget; a child that was hidden on purpose
            // must stay hidden.
            const bool shown = !child->isHidden();
            child->setParent(content);
            child->setGeometry(place.translated(-at));
            child->setVisible(shown);
        }
    scroll->setWidget(content);
    content->setAutoFillBackground(false);
    scroll->setGeometry(window->rect());
    scroll->show();
    // With `scroll` as context the connection ends with the area, so the lambda never runs on a
    // deleted one.
    QObject::connect(qApp, &QApplication::focusChanged, scroll,
                     [scroll, content](QWidget*, QWidget* now) {
                         if (now && content->isAncestorOf(now))
                             scroll->ensureWidgetVisible(now, 8, 8);
                     });
    return scroll;
}

} // namespace quarvenda
