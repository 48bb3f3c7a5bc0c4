/*
 * Drives modal windows from inside their own event loop. The callback is queued on a zero timer
 * before the action runs, because an action that opens a modal window does not return until that
 * window closes. helpOpenedBy and gridOpenedBy read what the window shows into a local result,
 * then reject the dialog so that the action can return. The other functions send key and mouse
 * events straight to a widget, with no timer.
 */
#include "Drive.h"

#include "widgets/AreaStrip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

namespace quarvenda::test {

namespace {

// Tried again for a while: the window may still be on its way up. Each timer
// holds the driver until it has run, so nothing outlives the last attempt.
void driveModal(const std::shared_ptr<std::function<void(QWidget*)>>& drive, int left) {
    if (QWidget* modal = QApplication::activeModalWidget()) {
        (*drive)(modal);
        return;
    }
    if (left > 0) {
        QTimer::singleShot(10, [drive, left] { driveModal(drive, left - 1); });
        return;
    }
    QTest::qFail("no modal window opened", __FILE__, __LINE__);
}

} // namespace

void onNextModal(std::function<void(QWidget*)> drive) {
    auto shared = std::make_shared<std::function<void(QWidget*)>>(std::move(drive));
    // One look at once and up to 100 more, 10 ms apart, give the window about a second.
    QTimer::singleShot(0, [shared] { driveModal(shared, 100); });
}

ShownHelp helpOpenedBy(const std::function<void()>& action) {
    ShownHelp shown;
    // The callback writes to a local, so it has to run while action() is still inside the window's
    // loop.
    onNextModal([&shown](QWidget* help) {
        if (auto* strip = help->findChild<AreaStrip*>())
            shown.area = strip->area();
        if (auto* title = help->findChild<QLabel*>(QStringLiteral("lblTitolo")))
            shown.title = title->text();
        if (auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida")))
            shown.text = text->toPlainText();
        qobject_cast<QDialog*>(help)->reject();
    });
    action();
    return shown;
}

OpenedGrid gridOpenedBy(const std::function<void()>& action) {
    // rows stays -1 when the window has no such grid, which tells it from an empty grid with 0.
    OpenedGrid seen;
    onNextModal([&seen](QWidget* modal) {
        seen.window = modal->objectName();
        if (auto* grid = modal->findChild<QAbstractItemView*>(QStringLiteral("grdRecords")))
            seen.rows = grid->model()->rowCount();
        qobject_cast<QDialog*>(modal)->reject();
    });
    action();
    return seen;
}

void typeText(QWidget* target, const QString& text) {
    // Only the space has a key code of its own; the other characters reach the widget as the
    // event's text.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, target, c == u' ' ? Qt::Key_Space : Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

void clickChild(QWidget* window, const char* name) {
    QWidget* w = window->findChild<QWidget*>(QString::fromLatin1(name));
    if (!w) {
        QTest::qFail(qPrintable(QStringLiteral("no control ") + QString::fromLatin1(name)),
                     __FILE__, __LINE__);
        return;
    }
    QTest::mouseClick(w, Qt::LeftButton);
}

void doubleClickRow(QWidget* window, int row) {
    auto* list = window->findChild<QListView*>(QStringLiteral("lstRecords"));
    const QModelIndex index = list->model()->index(row, 0);
    list->setCurrentIndex(index);
    // visualRect is in viewport coordinates, so the click goes to the viewport and not to the
    // list.
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace quarvenda::test
