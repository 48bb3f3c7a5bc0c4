// A scanner's code told from a person's typing, wherever the focus is.
#include "widgets/ScanCatcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>
#include <QVBoxLayout>

using namespace quarvenda;

namespace {

class ScriptedKeyTimes : public KeyTimes {
public:
    qint64 now = 1000;
    qint64 at(const QKeyEvent&) const override { return now; }
};

// Codes of this test: "QV-" and up to four digits.
ScanShape testShape() {
    static const QRegularExpression code(QStringLiteral("^QV-[0-9]{1,4}$"));
    return {.mayBecome =
                [](const QString& keys) {
                    const auto m =
                        code.match(keys, 0, QRegularExpression::PartialPreferCompleteMatch);
                    return m.hasMatch() || m.hasPartialMatch();
                },
            .isWhole = [](const QString& keys) { return code.match(keys).hasMatch(); },
            .longest = 7};
}

// What the line edits of a take-back are compared by.
QString stateOf(const QLineEdit& edit) {
    return QStringLiteral("'%1' cursor %2 selection %3+%4 undo %5 redo %6")
        .arg(edit.text())
        .arg(edit.cursorPosition())
        .arg(edit.selectionStart())
        .arg(edit.selectedText().size())
        .arg(edit.isUndoAvailable())
        .arg(edit.isRedoAvailable());
}

struct Desk {
    QWidget window;
    QLineEdit* surname = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    ScriptedKeyTimes times;
    QStringList caught;
    QList<QWidget*> caughtIn;
    // The window has no use for "QV-0".
    ScanCatcher catcher{
        times, testShape(),
        ScanRoute{.takes = [](QWidget*, const QString& code) { return code != u"QV-0"; },
                  .take =
                      [this](QWidget* in, const QString& code) {
                          caught << code;
                          caughtIn << in;
                      }}};

    Desk() {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(surname);
        layout->addWidget(other);
        window.show();
        QApplication::setActiveWindow(&window);
        surname->setFocus();
    }
    // Each key `gap` ms after the one before, as a scanner or a person types.
    // Capitals come with Shift pressed and let go around them, as on a keyboard.
    void type(const QString& keys, qint64 gap) {
        for (const QChar c : keys) {
            QWidget* focus = QApplication::focusWidget();
            times.now += gap;
            if (c.isUpper())
                QTest::keyPress(focus, Qt::Key_Shift);
            QTest::keyClick(focus, c.toLatin1(), c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
            if (c.isUpper())
                QTest::keyRelease(focus, Qt::Key_Shift, Qt::ShiftModifier);
        }
    }
    // Return, or a line feed as some scanners are set to send.
    void pressReturn(qint64 gap, const QString& end = QStringLiteral("\r")) {
        times.now += gap;
        if (end == u"\r")
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, end,
                                Qt::NoModifier);
    }
};

} // namespace

class TestScanCatcher : public QObject {
    Q_OBJECT
private slots:
    void keysAreCaughtOrHandedOnInOrder_data();
    void keysAreCaughtOrHandedOnInOrder();
    void aScanLeavesAHalfTypedFieldAsItWas();
    void keysShownDuringAPauseAreTakenBack_data();
    void keysShownDuringAPauseAreTakenBack();
    void aClickHandsHeldKeysToTheFieldTheyWereTypedIn();
};

void TestScanCatcher::keysAreCaughtOrHandedOnInOrder_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("gap");     // ms between keys
    QTest::addColumn<QString>("end"); // the key after them
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("caught");
    const QString ret = QStringLiteral("\r");
    QTest::newRow("a scan") << "QV-17" << 4 << ret << "Ros" << QStringList{"QV-17"};
    QTest::newRow("a scanner at its slowest")
        << "QV-17" << 50 << ret << "Ros" << QStringList{"QV-17"};
    QTest::newRow("a scan ended by a line feed") << "QV-17" << 4 << "\n"
                                                 << "Ros" << QStringList{"QV-17"};
    QTest::newRow("the same keys typed by a person")
        << "QV-17" << 180 << ret << "RosQV-17" << QStringList();
    QTest::newRow("a fast word that is no code")
        << "Quadri" << 4 << ret << "RosQuadri" << QStringList();
    QTest::newRow("a code and one key more")
        << "QV-17x" << 4 << ret << "RosQV-17x" << QStringList();
    QTest::newRow("Return before the code is whole")
        << "QV-" << 4 << ret << "RosQV-" << QStringList();
    QTest::newRow("a code and no Return")
        << "QV-17" << 4 << QString() << "RosQV-17" << QStringList();
    QTest::newRow("a code the window has no use for")
        << "QV-0" << 4 << ret << "RosQV-0" << QStringList();
}

void TestScanCatcher::keysAreCaughtOrHandedOnInOrder() {
    QFETCH(QString, keys);
    QFETCH(int, gap);
    QFETCH(QString, end);
    QFETCH(QString, field);
    QFETCH(QStringList, caught);
    Desk d;
    d.type("Ros", 300);
    d.type(keys, gap);
    if (!end.isEmpty())
        d.pressReturn(gap, end);
    // Held keys wait for the next key or a pause, never longer.
    QTRY_COMPARE(d.surname->text(), field);
    QCoreApplication::processEvents();
    QCOMPARE(d.caught, caught);
    QCOMPARE(d.other->text(), QString());
    if (!caught.isEmpty())
        QCOMPARE(d.caughtIn, QList<QWidget*>{&d.window});
}

void TestScanCatcher::aScanLeavesAHalfTypedFieldAsItWas() {
    Desk d;
    // The same typing, with a scan in the middle of it, and without.
    QLineEdit twin;
    twin.setFocus();
    for (QLineEdit* edit : {d.surname, &twin}) {
        QTest::keyClicks(edit, "Rossi");
        QTest::keyClick(edit, Qt::Key_Left);
        QTest::keyClick(edit, Qt::Key_Backspace);
    }
    d.type("QV-2045", 3);
    d.pressReturn(3);
    QCoreApplication::processEvents();
    QCOMPARE(d.caught, QStringList{"QV-2045"});
    QCOMPARE(d.surname->text(), QStringLiteral("Rosi"));
    QCOMPARE(d.surname->cursorPosition(), twin.cursorPosition());
    QCOMPARE(d.surname->isUndoAvailable(), twin.isUndoAvailable());
    d.surname->undo();
    twin.undo();
    QCOMPARE(d.surname->text(), QStringLiteral("Rossi"));
    QCOMPARE(d.surname->text(), twin.text());
    QCOMPARE(d.surname->cursorPosition(), twin.cursorPosition());
}

void TestScanCatcher::keysShownDuringAPauseAreTakenBack_data() {
    QTest::addColumn<QString>("before"); // how the field came to hold its text
    QTest::addColumn<int>("shown");      // keys handed on before the pause
    QTest::addColumn<int>("gap");        // ms from the last of them to the next key
    QTest::addColumn<bool>("taken");
    // Under load a scanner's keys come in bursts; its code takes 4 ms a key
    // on average all the same, and 7 × 50 ms is the most a scan can take.
    QTest::newRow("half a surname typed, a burst of three, 120 ms") << "typed" << 3 << 120 << true;
    QTest::newRow("after a pause of 300 ms") << "typed" << 2 << 300 << true;
    QTest::newRow("the first key alone, then 120 ms") << "typed" << 1 << 120 << true;
    QTest::newRow("a loaded text, nothing to undo") << "loaded" << 3 << 120 << true;
    QTest::newRow("a word selected, to be typed over") << "selected" << 4 << 120 << true;
    QTest::newRow("slower in total than a scanner") << "typed" << 3 << 400 << false;
}

void TestScanCatcher::keysShownDuringAPauseAreTakenBack() {
    QFETCH(QString, before);
    QFETCH(int, shown);
    QFETCH(int, gap);
    QFETCH(bool, taken);
    Desk d;
    QLineEdit twin; // the same field, never reached by the scan
    for (QLineEdit* edit : {d.surname, &twin}) {
        if (before == u"loaded") {
            edit->setText(QStringLiteral("Rossi"));
            edit->setCursorPosition(2);
        } else {
            QTest::keyClicks(edit, "Rossi");
            QTest::keyClick(edit, Qt::Key_Backspace);
            QTest::keyClicks(edit, "i");
            if (before == u"selected")
                edit->setSelection(4, -3);
        }
    }
    const QString code = QStringLiteral("QV-2045");
    d.type(code.left(shown), 4);
    // The pause shows them in the field, as typing.
    const QString withKeys = before == u"selected" ? QStringLiteral("R") + code.left(shown) + "i"
                             : before == u"loaded" ? QStringLiteral("Ro") + code.left(shown) + "ssi"
                                                   : QStringLiteral("Rossi") + code.left(shown);
    QTRY_COMPARE(d.surname->text(), withKeys);
    d.times.now += gap - 4;
    d.type(code.mid(shown), 4);
    d.pressReturn(4);
    QCoreApplication::processEvents();
    if (!taken) {
        QCOMPARE(d.caught, QStringList());
        QCOMPARE(d.surname->text(), QStringLiteral("Rossi") + code);
        return;
    }
    QCOMPARE(d.caught, QStringList{code});
    QCOMPARE(stateOf(*d.surname), stateOf(twin));
    // What undo, typing on and redo do next is what they did before the scan.
    for (int step = 0; step < 5; ++step) {
        for (QLineEdit* edit : {d.surname, &twin}) {
            if (step == 0 || step == 3)
                edit->undo();
            else if (step == 1)
                QTest::keyClicks(edit, "ni");
            else
                step == 2 ? edit->undo() : edit->redo();
        }
        QCOMPARE(stateOf(*d.surname), stateOf(twin));
    }
}

void TestScanCatcher::aClickHandsHeldKeysToTheFieldTheyWereTypedIn() {
    Desk d;
    d.type("QV-1", 4);
    QCOMPARE(d.surname->text(), QString()); // held, for now
    QTest::mouseClick(d.other, Qt::LeftButton);
    QCOMPARE(d.surname->text(), QStringLiteral("QV-1"));
    d.other->setFocus();
    d.type("Q", 400);
    QTRY_COMPARE(d.other->text(), QStringLiteral("Q"));
    QCOMPARE(d.caught, QStringList());
}

QTEST_MAIN(TestScanCatcher)
#include "TestScanCatcher.moc"
