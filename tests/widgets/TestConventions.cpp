#include "common/Text.h"
#include "widgets/FocusHighlight.h"
#include "widgets/KeyRules.h"
#include "widgets/StatusLine.h"

#include <QClipboard>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

using namespace quarvenda;

namespace {

// A small window with three edits, a button and a status line.
struct Form {
    QWidget window;
    QLineEdit* a = new QLineEdit(&window);
    QLineEdit* b = new QLineEdit(&window);
    QLineEdit* c = new QLineEdit(&window);
    QPushButton* button = new QPushButton(QStringLiteral("Salva"), &window);
    StatusLine* status = new StatusLine(QStringLiteral("Pronto"), &window);

    Form() {
        window.resize(400, 300);
        a->setObjectName("txtCognome");
        b->setObjectName("txtNome");
        c->setObjectName("txtAnno");
        a->setGeometry(20, 20, 200, 28);
        b->setGeometry(20, 70, 200, 28);
        c->setGeometry(20, 120, 80, 28);
        button->setGeometry(250, 20, 100, 30);
        status->setGeometry(0, 270, 400, 30);
    }
    void showActive() {
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
    }
};

void moveOver(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &move);
}

void enter(QWidget* widget) {
    QEnterEvent event(QPointF(1, 1), QPointF(1, 1), widget->mapToGlobal(QPointF(1, 1)));
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TestConventions : public QObject {
    Q_OBJECT
private slots:
    void highlightFollowsTheFocus();
    void returnMovesAlongTheChainAndBack();
    void digitOnlyFieldSwallowsEverythingElse();
    void statusLineShowsHoverAndEmptiesOnBackground();
    void releaseRuleRewritesTheText();
};

void TestConventions::highlightFollowsTheFocus() {
    Form f;
    auto* effA = FocusHighlight::attach(f.a);
    auto* effB = FocusHighlight::attach(f.b);
    QCOMPARE(effA->objectName(), QStringLiteral("effCognome"));
    QCOMPARE(effA->geometry(), QRect(16, 16, 208, 36));
    f.showActive();

    f.a->setFocus();
    QVERIFY(effA->isVisible());
    QVERIFY(!effB->isVisible());
    f.b->setFocus();
    QVERIFY(!effA->isVisible());
    QVERIFY(effB->isVisible());
    f.button->setFocus();
    QVERIFY(!effA->isVisible());
    QVERIFY(!effB->isVisible());
}

void TestConventions::returnMovesAlongTheChainAndBack() {
    Form f;
    ReturnChain::cycle({f.a, f.b, f.c});
    ReturnChain::link(f.button, f.a); // any control may lead somewhere
    f.showActive();
    f.a->setFocus();
    QTest::keyClicks(f.a, "Rossi");
    QTest::keyClick(f.a, Qt::Key_Return);
    QCOMPARE(f.window.focusWidget(), f.b);
    QTest::keyClick(f.b, Qt::Key_Enter);
    QCOMPARE(f.window.focusWidget(), f.c);
    QTest::keyClick(f.c, Qt::Key_Return);
    QCOMPARE(f.window.focusWidget(), f.a);
    QCOMPARE(f.a->text(), QStringLiteral("Rossi"));
}

void TestConventions::digitOnlyFieldSwallowsEverythingElse() {
    Form f;
    DigitOnlyFilter::install(f.c);
    ReturnChain::link(f.c, f.button);
    QSignalSpy pressed(f.button, &QPushButton::clicked);
    f.showActive();
    f.c->setFocus();

    QTest::keyClicks(f.c, "2a0 1-x4");
    QCOMPARE(f.c->text(), QStringLiteral("2014"));
    QTest::keyClick(f.c, Qt::Key_Left);
    QTest::keyClick(f.c, Qt::Key_Backspace);
    QCOMPARE(f.c->text(), QStringLiteral("204"));
    QTest::keyClick(f.c, Qt::Key_Home);
    QTest::keyClick(f.c, Qt::Key_Delete);
    QCOMPARE(f.c->text(), QStringLiteral("20")); // Home was swallowed: Delete removed the 4

    QGuiApplication::clipboard()->setText(QStringLiteral("../x"));
    QTest::keyClick(f.c, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(f.c->text(), QStringLiteral("20"));

    QTest::keyClick(f.c, Qt::Key_Return);
    QCOMPARE(f.window.focusWidget(), f.button);
    QCOMPARE(pressed.count(), 0);
}

void TestConventions::statusLineShowsHoverAndEmptiesOnBackground() {
    Form f;
    f.status->addHover(f.button, QStringLiteral("Salva la scheda corrente in archivio."));
    f.status->addBackground(&f.window);
    QCOMPARE(f.status->text(), QStringLiteral("Pronto"));

    enter(f.button);
    QCOMPARE(f.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(f.a, QPoint(5, 5)); // an edit has no hover text: the line stays
    QCOMPARE(f.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(&f.window, f.a->geometry().center()); // over a control, not the background
    QCOMPARE(f.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    moveOver(&f.window, QPoint(300, 200));
    QCOMPARE(f.status->text(), QString());
}

void TestConventions::releaseRuleRewritesTheText() {
    Form f;
    ReleaseRule::install(f.a, [](const QString& t) { return upperAZ(trimText(t)); });
    f.showActive();
    f.a->setFocus();
    QTest::keyClicks(f.a, "rss ");
    QCOMPARE(f.a->text(), QStringLiteral("RSS"));
    QTest::sendKeyEvent(QTest::Click, f.a, Qt::Key_unknown, QStringLiteral("è"), Qt::NoModifier);
    QCOMPARE(f.a->text(), QStringLiteral("RSSè"));
}

QTEST_MAIN(TestConventions)
#include "TestConventions.moc"
