/*
 * Shows one passing line of text near the foot of a window, replacing the one still there.
 */
#include "Notice.h"

#include "FormKit.h"
#include "Palette.h"

#include <QLabel>
#include <QTimer>

namespace quarvenda {

void showNotice(QWidget* window, const QString& text, int ms) {
    const QString name = QStringLiteral("lblAvviso");
    // Deleted at once, so its pending timer goes with it; with no earlier notice this deletes
    // null, which does nothing.
    delete window->findChild<QLabel*>(name, Qt::FindDirectChildrenOnly);
    auto* notice = new QLabel(text, window);
    notice->setObjectName(name);
    notice->setFont(verdanaBold(10));
    notice->setFocusPolicy(Qt::NoFocus);
    notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    notice->setStyleSheet(QStringLiteral("color: white; background: %1; border-radius: 6px;"
                                         " padding: 6px 16px;")
                              .arg(palette::css(palette::kNavy)));
    notice->adjustSize();
    // A long text is cut to leave 12 pixels each side: in a window 400 wide, a notice of 500
    // becomes 376 at x 12.
    const int width = std::min(notice->width(), window->width() - 24);
    notice->setGeometry((window->width() - width) / 2, window->height() - notice->height() - 40,
                        width, notice->height());
    notice->show();
    notice->raise();
    QTimer::singleShot(ms, notice, &QObject::deleteLater);
}

} // namespace quarvenda
