#include "FirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace quarvenda {

FirstPaint::FirstPaint(QCoreApplication& app, std::function<void()> then)
    : m_app(app), m_then(std::move(then)) {
    m_app.installEventFilter(this);
}

bool FirstPaint::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
        m_app.removeEventFilter(this);
        // Once the paint is on the screen: the next turn of the event loop.
        QTimer::singleShot(0, this, [this] {
            if (auto then = std::exchange(m_then, {}))
                then();
        });
    }
    return false;
}

} // namespace quarvenda
