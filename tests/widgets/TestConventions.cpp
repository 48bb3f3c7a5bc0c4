/*
 * Checks how fields, buttons and messages behave by sending key, mouse and clipboard input to live
 * widgets and reading back text, cursor, focus and visibility. Tests that need the focus build a
 * fresh window, attach the helpers, activate the window and only then set the focus, since focus
 * events need an active window. The text rule, line break and path tests call plain functions
 * instead, with rows from a matching _data slot. The clipboard is shared between tests, so a test
 * that pastes fills it first.
 */
#include "common/Text.h"
#include "widgets/FocusHighlight.h"
#include "widgets/FormKit.h"
#include "widgets/KeyRules.h"
#include "widgets/MessageText.h"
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
    // The edits, button and status line are children of this window, which deletes them. It must
    // be declared before them, because their initialisers already use its address.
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

// Sent straight to the widget, with no hit test, so a move can reach the window even at a point
// that a child covers. The event has been handled when this returns.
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
    void ruleKeepsTheCursorAmongItsCharacters_data();
    void ruleKeepsTheCursorAmongItsCharacters();
    void editingInTheMiddleOfAnUpperCaseField();
    void pasteIntoADigitOnlyFieldKeepsItsDigits();
    void undoWalksBackThroughRuledTyping();
    void returnOnAFocusedButtonPressesIt();
    void messageLineBreaksShowAlike_data();
    void messageLineBreaksShowAlike();
    void quotedPathsAreKeptOnOneLine_data();
    void quotedPathsAreKeptOnOneLine();
};

void TestConventions::highlightFollowsTheFocus() {
    Form f;
    auto* effA = FocusHighlight::attach(f.a);
    auto* effB = FocusHighlight::attach(f.b);
    // The prefix txt of the edit's name gives way to eff. The highlight frames the edit with 4
    // pixels on each side: 20 - 4 = 16 for the corner, 200 + 8 = 208 and 28 + 8 = 36 for the size.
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
    // The cycle joins the last edit to the first, which is why Return on c ends on a below.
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
    // From the end, Left puts the cursor between 1 and 4, and Backspace takes the 1. The cursor
    // then stands before the 4, where Delete finds it further down.
    QTest::keyClick(f.c, Qt::Key_Left);
    QTest::keyClick(f.c, Qt::Key_Backspace);
    QCOMPARE(f.c->text(), QStringLiteral("204"));
    QTest::keyClick(f.c, Qt::Key_Home);
    QTest::keyClick(f.c, Qt::Key_Delete);
    QCOMPARE(f.c->text(), QStringLiteral("20")); // Home was swallowed: Delete removed the 4

    QGuiApplication::clipboard()->setText(QStringLiteral("../x"));
    // This field has no TextRule, so the key filter alone must keep Ctrl+V from pasting; the text
    // would otherwise become 20../x.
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
    // The centre of a is (119, 33) in window coordinates. The event goes to the window itself, so
    // the status line has to notice the child at that point and keep its text.
    moveOver(&f.window, f.a->geometry().center()); // over a control, not the background
    QCOMPARE(f.status->text(), QStringLiteral("Salva la scheda corrente in archivio."));
    // Clear of the edits, which end at x 220, of the button, which ends at y 50, and of the status
    // line, which starts at y 270.
    moveOver(&f.window, QPoint(300, 200));
    QCOMPARE(f.status->text(), QString());
}

// Each row gives the text and cursor just after a raw change and what the rule must make of them.
// lengthBefore is the text length before that change, which shows how much was added; a limit of 0
// means no limit.
void TestConventions::ruleKeepsTheCursorAmongItsCharacters_data() {
    QTest::addColumn<int>("chars");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<bool>("trim");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before"); // "|" marks the cursor after the change
    QTest::addColumn<int>("lengthBefore");
    QTest::addColumn<QString>("after");

    const int any = FieldRule::AnyChar, digits = FieldRule::Digits, amount = FieldRule::Amount;
    QTest::newRow("typed in the middle") << any << true << true << 0 << "ITa|60X" << 5 << "ITA|60X";
    QTest::newRow("deleted in the middle") << any << true << true << 0 << "IT|0X" << 5 << "IT|0X";
    QTest::newRow("selection replaced") << any << true << true << 0 << "Iz|X" << 5 << "IZ|X";
    QTest::newRow("blank in the middle stays")
        << any << true << true << 0 << "RSS |MRA" << 6 << "RSS |MRA";
    QTest::newRow("trailing blank trimmed") << any << true << true << 0 << "rss |" << 3 << "RSS|";
    QTest::newRow("leading blank trimmed") << any << true << true << 0 << " |rss" << 3 << "|RSS";
    QTest::newRow("pasted lower case")
        << any << true << true << 0 << "it 60 x1|" << 0 << "IT 60 X1|";
    QTest::newRow("accented letters kept") << any << true << true << 0 << "è|" << 0 << "è|";
    QTest::newRow("paste into digits") << digits << false << false << 0 << "1a2-3|" << 0 << "123|";
    QTest::newRow("paste into digits, mid")
        << digits << false << false << 0 << "1x|9" << 2 << "1|9";
    QTest::newRow("paste into an amount")
        << amount << false << false << 0 << "1.234,5 €|" << 0 << "1234,5|";
    // The excess comes off just before the cursor, where the new characters are: 123456 is one
    // over 5, so the 5 goes and the 6 behind the cursor stays.
    QTest::newRow("typing past the limit")
        << amount << false << false << 5 << "12345|6" << 5 << "1234|6";
    // Nine characters against a limit of 4 are five too many, cut from the end of the paste:
    // 12345678 shrinks to 123 and the old 9 survives.
    QTest::newRow("paste cut to the limit")
        << digits << false << false << 4 << "12345678|9" << 1 << "123|9";
    // The text is 33 long before and after, so nothing was added and the limit of 15 has nothing
    // to take away.
    QTest::newRow("a loaded longer text is never cut")
        << any << false << false << 15 << "Rata mensile di dicembre, acconto|" << 33
        << "Rata mensile di dicembre, acconto|";
}

void TestConventions::ruleKeepsTheCursorAmongItsCharacters() {
    QFETCH(int, chars);
    QFETCH(bool, upper);
    QFETCH(bool, trim);
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(int, lengthBefore);
    QFETCH(QString, after);
    const FieldRule rule{FieldRule::Chars(chars), upper ? FieldRule::UpperAZ : FieldRule::AsTyped,
                         trim ? FieldRule::Trimmed : FieldRule::Kept, limit};
    const int cursor = int(before.indexOf(u'|'));
    const RuledText ruled = applyRule(rule, QString(before).remove(u'|'), cursor, lengthBefore);
    QCOMPARE(QString(ruled.text).insert(ruled.cursor, u'|'), after);
}

void TestConventions::editingInTheMiddleOfAnUpperCaseField() {
    Form f;
    TextRule::install(f.a, {FieldRule::AnyChar, FieldRule::UpperAZ, FieldRule::Trimmed});
    f.showActive();
    f.a->setFocus();
    QTest::keyClicks(f.a, "it60x");
    QTest::keyClick(f.a, Qt::Key_Home);
    QTest::keyClick(f.a, Qt::Key_Right);
    QTest::keyClick(f.a, Qt::Key_Right);
    QTest::keyClicks(f.a, "ab");
    QCOMPARE(f.a->text(), QStringLiteral("ITAB60X"));
    // Two letters from position 2 give 4. Rewriting the text with setText would leave the cursor
    // at the end, 7, unless it were put back.
    QCOMPARE(f.a->cursorPosition(), 4);

    f.a->setSelection(1, 3); // "TAB"
    QTest::keyClicks(f.a, "z");
    QCOMPARE(f.a->text(), QStringLiteral("IZ60X"));
    QCOMPARE(f.a->cursorPosition(), 2);
    QTest::keyClick(f.a, Qt::Key_Backspace);
    QCOMPARE(f.a->text(), QStringLiteral("I60X"));
    QCOMPARE(f.a->cursorPosition(), 1);

    QGuiApplication::clipboard()->setText(QStringLiteral(" bnc "));
    // The five characters go in behind the I, so both blanks end up inside the text, and the
    // cursor moves from 1 to 6.
    f.a->paste();
    QCOMPARE(f.a->text(), QStringLiteral("I BNC 60X")); // the ends alone are trimmed
    QCOMPARE(f.a->cursorPosition(), 6);
    QTest::sendKeyEvent(QTest::Click, f.a, Qt::Key_unknown, QStringLiteral("è"), Qt::NoModifier);
    QCOMPARE(f.a->text(), QStringLiteral("I BNC è60X"));

    // What the program puts in is left as it is.
    f.a->setText(QStringLiteral(" minuscolo "));
    QCOMPARE(f.a->text(), QStringLiteral(" minuscolo "));
}

void TestConventions::pasteIntoADigitOnlyFieldKeepsItsDigits() {
    Form f;
    DigitOnlyFilter::install(f.c);
    // The two guard different ways in: the filter stops single keys, while the rule cleans up text
    // that an edit such as a paste brings in.
    TextRule::install(f.c, {FieldRule::Digits});
    f.showActive();
    f.c->setFocus();
    QGuiApplication::clipboard()->setText(QStringLiteral("1a"));
    f.c->paste(); // through the context menu, which the key filter never sees
    QCOMPARE(f.c->text(), QStringLiteral("1"));
    QTest::keyClicks(f.c, "2");
    f.c->undo();
    QVERIFY(IsStrANumber(f.c->text()));
}

void TestConventions::undoWalksBackThroughRuledTyping() {
    Form f;
    TextRule::install(f.a, {FieldRule::AnyChar, FieldRule::UpperAZ, FieldRule::Trimmed});
    DigitOnlyFilter::install(f.c);
    TextRule::install(f.c, {FieldRule::Digits});
    f.showActive();
    f.a->setFocus();
    QTest::keyClicks(f.a, "rss");
    QCOMPARE(f.a->text(), QStringLiteral("RSS"));
    QTest::keyClick(f.a, Qt::Key_Left); // a cursor move ends one step of the history
    QTest::keyClicks(f.a, "m");
    QCOMPARE(f.a->text(), QStringLiteral("RSMS"));
    // The first undo takes back only the M, the second the whole of RSS, which was typed in one
    // go. The change to upper case must not add steps of its own or empty the history.
    QTest::keyClick(f.a, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.a->text(), QStringLiteral("RSS"));
    QTest::keyClick(f.a, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(f.a->text(), QString());
    QTest::keyClick(f.a, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(f.a->text(), QStringLiteral("RSS"));

    f.c->setFocus();
    // The swallowed x never reaches the edit, so 2 and 0 form one step and a single undo empties
    // the field.
    QTest::keyClicks(f.c, "2x0");
    QCOMPARE(f.c->text(), QStringLiteral("20"));
    f.c->undo();
    QCOMPARE(f.c->text(), QString());
}

void TestConventions::returnOnAFocusedButtonPressesIt() {
    QWidget window;
    window.resize(300, 100);
    auto* edit = new QLineEdit(&window);
    edit->setGeometry(10, 10, 100, 28);
    QPushButton* button = addButton(&window, QStringLiteral("btnApri"), QStringLiteral("Apri"),
                                    QRect(150, 10, 100, 30));
    ReturnChain::link(edit, button);
    QSignalSpy pressed(button, &QPushButton::clicked);
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    edit->setFocus();
    QWidget* frame = button->findChild<QWidget*>(QStringLiteral("btnApriFuoco"));
    QVERIFY(frame && !frame->isVisible());

    QTest::keyClick(edit, Qt::Key_Return); // moves the focus only
    QCOMPARE(window.focusWidget(), button);
    QCOMPARE(pressed.count(), 0);
    QVERIFY(frame->isVisible());
    QCOMPARE(frame->geometry(), button->rect());

    // A QPushButton outside a dialog is not auto-default and by itself ignores Return, so these
    // clicks depend on what addButton sets up.
    QTest::keyClick(button, Qt::Key_Return);
    QCOMPARE(pressed.count(), 1);
    QTest::keyClick(button, Qt::Key_Enter);
    QCOMPARE(pressed.count(), 2);
    edit->setFocus();
    QVERIFY(!frame->isVisible());
}

// Either order of the pair counts as one break, and pairs are read from the left: LF CR LF CR is
// two breaks, while taking the inner CR LF as a pair would make three.
void TestConventions::messageLineBreaksShowAlike_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("LF CR doubled") << "Uno.\n\r\n\rDue."
                                   << "Uno.\n\nDue.";
    QTest::newRow("CR LF doubled") << "Uno.\r\n\r\nDue."
                                   << "Uno.\n\nDue.";
    QTest::newRow("single breaks") << "Uno.\r\nDue.\n\rTre."
                                   << "Uno.\nDue.\nTre.";
    QTest::newRow("lone LF and CR") << "Uno.\nDue.\rTre."
                                    << "Uno.\nDue.\nTre.";
    QTest::newRow("no break") << "Attenzione: password errata."
                              << "Attenzione: password errata.";
}

void TestConventions::messageLineBreaksShowAlike() {
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(displayedText(text), shown);
}

// A path that fits gets a joiner around every character, so no line break can fall inside it. One
// that does not fit goes without the joiner after each slash, which leaves those as the places to
// break.
void TestConventions::quotedPathsAreKeptOnOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("fits");
    QTest::addColumn<QString>("shown"); // "+" stands for a word joiner, "_" for a no-break space
    QTest::newRow("a folder that fits") << "nella cartella dei dati \"/srv/dati\"." << true
                                        << "nella cartella dei dati \"+/+s+r+v+/+d+a+t+i+\".";
    QTest::newRow("its blanks too") << "in \"/a b/c\"" << true << "in \"+/+a+_+b+/+c+\"";
    QTest::newRow("too long: after a slash only")
        << "in \"/srv/dati\"" << false << "in \"+/s+r+v+/d+a+t+i+\"";
    QTest::newRow("a quoted name is no path")
        << "il file \"2014.vis\" e \"Stampe\"" << true << "il file \"2014.vis\" e \"Stampe\"";
    QTest::newRow("no closing quote") << "in \"/srv/dati" << true << "in \"/srv/dati";
    QTest::newRow("two paths") << "\"/a\" e \"/b\"" << true << "\"+/+a+\" e \"+/+b+\"";
}

void TestConventions::quotedPathsAreKeptOnOneLine() {
    QFETCH(QString, text);
    QFETCH(bool, fits);
    QFETCH(QString, shown);
    // Takes the place of a real measurement: whatever text it is asked about, the row decides the
    // answer.
    const QString kept = pathsKeptWhole(text, [&](const QString&) { return fits; });
    QCOMPARE(QString(kept).replace(QChar(0x2060), u'+').replace(QChar(0x00A0), u'_'), shown);
}

QTEST_MAIN(TestConventions)
#include "TestConventions.moc"
