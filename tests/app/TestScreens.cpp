// The windows on the screen this run was given (see the CMake file: one run
// per screen): wholly inside its free area, every control reachable, and the
// designed geometry where the screen has room for it.
#include "Fakes.h"
#include "app/Application.h"
#include "archive/windows/TfrmCartella.h"
#include "backup/windows/TfrmBackup.h"
#include "privacy/windows/TfrmPrivacy.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// Every control the operator can work on is inside the window, once it has
// the focus or, for a picture that takes none, once scrolled to.
void checkReachable(QWidget* window, QWidget* content, QScrollArea* scroller) {
    int checked = 0;
    for (QWidget* control : content->findChildren<QWidget*>()) {
        const bool operable = qobject_cast<QAbstractButton*>(control) ||
                              qobject_cast<QLineEdit*>(control) ||
                              control->focusPolicy() != Qt::NoFocus;
        if (!operable || !control->isVisibleTo(window) || !control->isEnabled() ||
            control->parentWidget() != content)
            continue;
        if (control->focusPolicy() & Qt::TabFocus) {
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
        } else if (scroller) {
            scroller->ensureWidgetVisible(control, 8, 8); // as the mouse wheel would
        }
        const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
        QVERIFY2(window->rect().contains(shown), qPrintable(control->objectName()));
        ++checked;
    }
    QVERIFY(checked > 0);
}

void checkInside(QWidget* window) {
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY2(free.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2 at %3,%4 on %5x%6")
                            .arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height())
                            .arg(window->x())
                            .arg(window->y())
                            .arg(free.width())
                            .arg(free.height())));
}

} // namespace

class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void residentWindows_data();
    void residentWindows();
    void perUseWindows_data();
    void perUseWindows();
};

void TestScreens::residentWindows_data() {
    QTest::addColumn<int>("window");
    QTest::newRow("login") << int(Resident::Password);
    QTest::newRow("start menu") << int(Resident::Avvio);
    QTest::newRow("visit form") << int(Resident::Registro);
    QTest::newRow("archive form") << int(Resident::Anagrafica);
    QTest::newRow("visit register menu") << int(Resident::MenuRegistro);
    QTest::newRow("summary menu") << int(Resident::MenuRiepilogo);
}

void TestScreens::residentWindows() {
    QFETCH(int, window);
    TestServices t;
    Application app(t.services, [] {});
    ResidentWindow* w = app.window(Resident(window));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect designed = w->panel()->geometry();
    w->present();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    checkInside(w);
    // Room enough for the panel and a title bar: as designed, nothing scrolls.
    if (free.width() >= 995 && free.height() >= 692 + 40) {
        QCOMPARE(w->scroller(), nullptr);
        QCOMPARE(w->panel()->size(), designed.size());
        QCOMPARE(w->panel()->geometry().center(), w->rect().center());
    }
    checkReachable(w, w->panel(), w->scroller());
}

void TestScreens::perUseWindows_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("backup") << "TfrmBackup";
    QTest::newRow("privacy") << "TfrmPrivacy";
    QTest::newRow("linked folder") << "TfrmCartella";
}

void TestScreens::perUseWindows() {
    QFETCH(QString, window);
    TestServices t;
    std::unique_ptr<PerUseWindow> w;
    if (window == u"TfrmBackup")
        w = std::make_unique<TfrmBackup>(t.services, nullptr);
    else if (window == u"TfrmPrivacy")
        w = std::make_unique<TfrmPrivacy>(t.services, nullptr);
    else
        w = std::make_unique<TfrmCartella>(t.services, nullptr, 3);
    const QSize designed = w->size();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    checkInside(w.get());
    if (designed.width() <= free.width() && designed.height() + 40 <= free.height()) {
        QCOMPARE(w->scroller(), nullptr);
        QCOMPARE(w->size(), designed);
    }
    checkReachable(w.get(), w->scroller() ? w->scroller()->widget() : w.get(), w->scroller());
}

QTEST_MAIN(TestScreens)
#include "TestScreens.moc"
