// The resident windows on the screen this run was given (see the CMake
// file: one run per screen): wholly inside its free area, every control
// reachable, and the designed geometry where the screen has room for it.
#include "Fakes.h"
#include "app/Application.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void everyControlIsReachable_data();
    void everyControlIsReachable();
};

void TestScreens::everyControlIsReachable_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("login") << int(Resident::Password);
    QTest::newRow("start menu") << int(Resident::Avvio);
    QTest::newRow("visit form") << int(Resident::Registro);
    QTest::newRow("archive form") << int(Resident::Anagrafica);
    QTest::newRow("visit register menu") << int(Resident::MenuRegistro);
    QTest::newRow("summary menu") << int(Resident::MenuRiepilogo);
}

void TestScreens::everyControlIsReachable() {
    QFETCH(int, window);
    TestServices t;
    Application app(t.services, [] {});
    ResidentWindow* w = app.window(Resident(window));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect designed = w->panel()->geometry();
    w->present();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY2(free.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                                                               .arg(w->frameGeometry().width())
                                                               .arg(w->frameGeometry().height())
                                                               .arg(w->x())
                                                               .arg(w->y())
                                                               .arg(free.width())
                                                               .arg(free.height())));
    // Room enough for the panel and a title bar: as designed, nothing scrolls.
    if (free.width() >= 995 && free.height() >= 692 + 40) {
        QCOMPARE(w->scroller(), nullptr);
        QCOMPARE(w->panel()->size(), designed.size());
        QCOMPARE(w->panel()->geometry().center(), w->rect().center());
    }
    int checked = 0;
    for (QWidget* control : w->panel()->findChildren<QWidget*>()) {
        const bool operable = qobject_cast<QAbstractButton*>(control) ||
                              qobject_cast<QLineEdit*>(control) ||
                              control->focusPolicy() != Qt::NoFocus;
        if (!operable || !control->isVisibleTo(w) || !control->isEnabled() ||
            control->parentWidget() != w->panel())
            continue;
        if (control->focusPolicy() & Qt::TabFocus) {
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
        } else if (w->scroller()) {
            w->scroller()->ensureWidgetVisible(control, 8, 8); // as the mouse wheel would
        }
        const QRect shown(control->mapTo(w, QPoint(0, 0)), control->size());
        QVERIFY2(w->rect().contains(shown), qPrintable(control->objectName()));
        ++checked;
    }
    QVERIFY(checked > 0);
}

QTEST_MAIN(TestScreens)
#include "TestScreens.moc"
