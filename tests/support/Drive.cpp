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

void onNextModal(std::function<void(QWidget*)> drive) {
    // Tried again for a while: the window may still be on its way up.
    auto attempt = std::make_shared<std::function<void(int)>>();
    *attempt = [drive = std::move(drive), attempt](int left) {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            drive(modal);
            return;
        }
        if (left > 0) {
            QTimer::singleShot(10, [attempt, left] { (*attempt)(left - 1); });
            return;
        }
        QTest::qFail("no modal window opened", __FILE__, __LINE__);
    };
    QTimer::singleShot(0, [attempt] { (*attempt)(100); });
}

ShownHelp helpOpenedBy(const std::function<void()>& action) {
    ShownHelp shown;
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
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace quarvenda::test
