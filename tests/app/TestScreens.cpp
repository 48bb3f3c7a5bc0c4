// The windows on the screen this run was given (see the CMake file: one run
// per screen): wholly inside its free area, every control reachable, and the
// designed geometry where the screen has room for it.
#include "Fakes.h"
#include "app/Application.h"
#include "app/TfrmInfo.h"
#include "app/TfrmSplash.h"
#include "archive/windows/TfrmCartella.h"
#include "archive/windows/TfrmTrovaClienti.h"
#include "backup/windows/TfrmBackup.h"
#include "privacy/windows/TfrmPrivacy.h"
#include "register/windows/TfrmExpVisite.h"
#include "register/windows/TfrmNonUsciti.h"
#include "register/windows/TfrmStampaVisita.h"
#include "register/windows/TfrmTrovaVisite.h"
#include "reports/windows/TfrmRiepilogo.h"
#include "validators/windows/TfrmCodFisc.h"
#include "widgets/TfrmGuida.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

// QTest keeps the values of a data column as metatypes, so the two factory signatures are declared
// here, at global scope as the macro requires and with their names written out. MakeWindow and
// MakeOver further down are aliases of these same types.
Q_DECLARE_METATYPE(std::function<quarvenda::PerUseWindow*(const quarvenda::Services&)>)
Q_DECLARE_METATYPE(
    std::function<quarvenda::PerUseWindow*(const quarvenda::Services&, QWidget* opener)>)

namespace {

// A scroll bar of a list, the editor of a spin box: a part of a control.
bool isPartOfAnother(const QWidget* control, const QWidget* content) {
    // The walk starts at the parent, so a combo box or a list is not a part of itself, while the
    // viewport of a list is one. It stops before testing content, so whatever holds the content,
    // such as the window's own scroll area, does not count.
    for (QWidget* up = control->parentWidget(); up && up != content; up = up->parentWidget())
        if (qobject_cast<QAbstractScrollArea*>(up) || qobject_cast<QAbstractSpinBox*>(up) ||
            qobject_cast<QComboBox*>(up))
            return true;
    return false;
}

// Every control the operator can work on is inside the window, once it has
// the focus or, for a picture that takes none, once scrolled to.
void checkReachable(QWidget* window, QWidget* content, QScrollArea* scroller) {
    // A failed check macro returns from this helper alone: the failure is recorded, and the
    // calling test goes on with its next line.
    int checked = 0;
    for (QWidget* control : content->findChildren<QWidget*>()) {
        // Buttons and line edits count even when they take no focus; other widgets count only if
        // their focus policy lets them have it, which leaves out labels and plain frames.
        const bool operable = qobject_cast<QAbstractButton*>(control) ||
                              qobject_cast<QLineEdit*>(control) ||
                              control->focusPolicy() != Qt::NoFocus;
        // isVisibleTo(window) leaves out controls hidden inside the window. Disabled ones are left
        // out too, since they could not take the focus asked for below.
        if (!operable || !control->isVisibleTo(window) || !control->isEnabled() ||
            isPartOfAnother(control, content))
            continue;
        // Nothing is scrolled by hand in this branch: the test of the rectangle below passes only
        // if taking the focus has itself brought the control into view. A control with click focus
        // alone goes to the other branch.
        if (control->focusPolicy() & Qt::TabFocus) {
            control->setFocus();
            QCOMPARE(QApplication::focusWidget(), control);
        } else if (scroller) {
            scroller->ensureWidgetVisible(control, 8, 8); // as the mouse wheel would
        }
        // The control's corner is mapped to window coordinates after any scrolling, so one still
        // scrolled out lies outside the window's rectangle. It has to fit whole, not just touch.
        const QRect shown(control->mapTo(window, QPoint(0, 0)), control->size());
        QVERIFY2(window->rect().contains(shown), qPrintable(control->objectName()));
        ++checked;
    }
    // Without this count a window whose controls were all skipped would pass with nothing looked
    // at.
    QVERIFY(checked > 0);
}

// The free area in logical pixels, widened by the pixel that a fractional
// scale factor can add when Qt rounds the screen's own pixels.
QRect freeArea() {
    // A ratio of 1 or 2 equals its rounded value and widens nothing; 1.5 rounds to 2, differs, and
    // moves each edge out by one pixel.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int rounding = screen->devicePixelRatio() == qRound(screen->devicePixelRatio()) ? 0 : 1;
    return screen->availableGeometry().adjusted(-rounding, -rounding, rounding, rounding);
}

void checkInside(QWidget* window) {
    // The frame geometry is what must fit, title bar and borders included, not just the client
    // area. The message gives size and position, as a bare failure would not tell which edge was
    // crossed.
    const QRect free = freeArea();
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

// QtTest pairs the slots by name: one ending in _data fills a table, and its partner then runs
// once for each row, with services and windows built anew.
class TestScreens : public QObject {
    Q_OBJECT
private slots:
    void residentWindows_data();
    void residentWindows();
    void perUseWindows_data();
    void perUseWindows();
    void smallWindowsShowCentred_data();
    void smallWindowsShowCentred();
};

void TestScreens::residentWindows_data() {
    // The enumerators travel as int, so Resident needs no metatype of its own; the test casts them
    // back.
    QTest::addColumn<int>("window");
    QTest::newRow("login") << int(Resident::Password);
    QTest::newRow("start menu") << int(Resident::Avvio);
    QTest::newRow("visit form") << int(Resident::Registro);
    QTest::newRow("archive form") << int(Resident::Anagrafica);
    QTest::newRow("visit register menu") << int(Resident::MenuRegistro);
    QTest::newRow("summary menu") << int(Resident::MenuRiepilogo);
    QTest::newRow("chart") << int(Resident::Statistiche);
    QTest::newRow("password change") << int(Resident::CambiaPassword);
}

void TestScreens::residentWindows() {
    QFETCH(int, window);
    // Declared before the application, so the services are destroyed after the object that was
    // given them.
    TestServices t;
    Application app(t.services, [] {});
    ResidentWindow* w = app.window(Resident(window));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // Read before present(), which may fit the panel to the screen, so that the comparison below
    // is with the geometry as built.
    const QRect designed = w->panel()->geometry();
    w->present();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    checkInside(w);
    // Room enough for the panel and a title bar: as designed, nothing scrolls.
    if (free.width() >= 995 && free.height() >= 692 + 40) {
        QCOMPARE(w->scroller(), nullptr);
        QCOMPARE(w->panel()->size(), designed.size());
        // Only size and centre are compared, not the position: the window may be larger than its
        // panel, which then has to sit in the middle.
        QCOMPARE(w->panel()->geometry().center(), w->rect().center());
    }
    // The scroller is null where everything fits; the positions are then checked as they stand.
    checkReachable(w, w->panel(), w->scroller());
}

using MakeWindow = std::function<PerUseWindow*(const Services&)>;

// The rows hold factories, not windows, because a window needs services, and those exist only once
// the test itself runs.
void TestScreens::perUseWindows_data() {
    QTest::addColumn<MakeWindow>("make");
    // Captured by value in the lambdas below, which run after this function has returned.
    const QString year = QStringLiteral("2026.vis");
    QTest::newRow("backup") << MakeWindow(
        [](const Services& s) -> PerUseWindow* { return new TfrmBackup(s, nullptr); });
    QTest::newRow("privacy") << MakeWindow(
        [](const Services& s) -> PerUseWindow* { return new TfrmPrivacy(s, nullptr); });
    QTest::newRow("linked folder") << MakeWindow(
        [](const Services& s) -> PerUseWindow* { return new TfrmCartella(s, nullptr, 3); });
    QTest::newRow("check window") << MakeWindow(
        [](const Services& s) -> PerUseWindow* { return new TfrmCodFisc(s, nullptr); });
    QTest::newRow("list") << MakeWindow([year](const Services& s) -> PerUseWindow* {
        return new TfrmNonUsciti(s, nullptr, s.folder.file(year), {});
    });
    QTest::newRow("search") << MakeWindow([year](const Services& s) -> PerUseWindow* {
        return new TfrmTrovaVisite(s, nullptr, s.folder.file(year), {});
    });
    QTest::newRow("export") << MakeWindow([year](const Services& s) -> PerUseWindow* {
        return new TfrmExpVisite(s, nullptr, s.folder.file(year));
    });
    QTest::newRow("summary") << MakeWindow([year](const Services& s) -> PerUseWindow* {
        return new TfrmRiepilogo(s, nullptr, {s.folder.file(year), "01/01/2026", "31/12/2026", {}});
    });
}

void TestScreens::perUseWindows() {
    QFETCH(MakeWindow, make);
    TestServices t;
    // The test owns the window, which has no opener here; being declared after t, it is deleted
    // before the services.
    std::unique_ptr<PerUseWindow> w(make(t.services));
    const QSize designed = w->size();
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    checkInside(w.get());
    // Differing minimum and maximum sizes mark a window that can be resized, and such a window is
    // expected to open maximised. One of fixed size goes to the next branch, or to neither if it
    // is too big for the screen.
    if (w->minimumSize() != w->maximumSize()) {
        // Maximised: the whole free area.
        QVERIFY(freeArea().contains(w->frameGeometry()));
        // The check above bounds the frame from outside and this one from inside: it may fall
        // short of the free area by at most one pixel on each side.
        QVERIFY(w->frameGeometry().contains(free.adjusted(1, 1, -1, -1)));
    } else if (designed.width() <= free.width() && designed.height() + 40 <= free.height()) {
        QCOMPARE(w->scroller(), nullptr);
        QCOMPARE(w->size(), designed);
    }
    // With a scroller the content must be the widget inside it. Given the window instead,
    // isPartOfAnother would meet the scroll area on the way up, take each control for a part of
    // it, and leave nothing to check.
    checkReachable(w.get(), w->scroller() ? w->scroller()->widget() : w.get(), w->scroller());
}

using MakeOver = std::function<PerUseWindow*(const Services&, QWidget* opener)>;

void TestScreens::smallWindowsShowCentred_data() {
    QTest::addColumn<MakeOver>("make");
    // Decides which rectangle the window must be centred on; in this table only the credits and
    // the print window follow the opener.
    QTest::addColumn<bool>("overOpener"); // else on the screen
    const QString year = QStringLiteral("2026.vis");
    QTest::newRow("information") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmInfo(s, opener);
    }) << false;
    QTest::newRow("help") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmGuida(s, opener);
    }) << false;
    QTest::newRow("list") << MakeOver([year](const Services& s, QWidget* opener) {
        return new TfrmNonUsciti(s, opener, s.folder.file(year), {});
    }) << false;
    QTest::newRow("visit search") << MakeOver([year](const Services& s, QWidget* opener) {
        return new TfrmTrovaVisite(s, opener, s.folder.file(year), {});
    }) << false;
    QTest::newRow("visitor search") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmTrovaClienti(s, opener, {});
    }) << false;
    QTest::newRow("export") << MakeOver([year](const Services& s, QWidget* opener) {
        return new TfrmExpVisite(s, opener, s.folder.file(year));
    }) << false;
    QTest::newRow("check window") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmCodFisc(s, opener);
    }) << false;
    QTest::newRow("linked folder") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmCartella(s, opener, 3);
    }) << false;
    QTest::newRow("credits") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmSplash(s, opener);
    }) << true;
    QTest::newRow("print window") << MakeOver([](const Services& s, QWidget* opener) {
        return new TfrmStampaVisita(s, opener, VisitTexts{});
    }) << true;
}

// Frame included, within a pixel, wherever the window fits as designed; an
// opener off the screen's centre tells the two placements apart.
void TestScreens::smallWindowsShowCentred() {
    QFETCH(MakeOver, make);
    QFETCH(bool, overOpener);
    TestServices t;
    // Declared before the window made over it, so the window is destroyed first; the other way
    // round, an opener that is its parent would delete it and the unique_ptr would do so again.
    QWidget opener;
    opener.setGeometry(40, 30, 640, 420);
    opener.show();
    QVERIFY(QTest::qWaitForWindowExposed(&opener));
    std::unique_ptr<PerUseWindow> w(make(t.services, &opener));
    const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
    // Asked before showing, while the window still has its designed size. The 40 pixels leave room
    // for a title bar, as in the tests above.
    if (w->width() > free.width() || w->height() + 40 > free.height())
        QSKIP("larger than this screen: it fits it and scrolls instead");
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Needs a platform that draws frames: with frame and client area of equal size, the check
    // below could not tell whether the frame was counted.
    QVERIFY(w->frameGeometry().size() != w->size()); // the frame is counted
    // QRectF avoids the integer rounding of QRect::center(): a span of 640 from 40 has its centre
    // at 360, where QRect would give 359.
    const QPointF centre = QRectF(overOpener ? opener.frameGeometry() : free).center();
    const QPointF shown = QRectF(w->frameGeometry()).center();
    QVERIFY2(qAbs(shown.x() - centre.x()) <= 1 && qAbs(shown.y() - centre.y()) <= 1,
             qPrintable(QStringLiteral("centre %1,%2, expected %3,%4")
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(centre.x())
                            .arg(centre.y())));
}

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestScreens)
#include "TestScreens.moc"
