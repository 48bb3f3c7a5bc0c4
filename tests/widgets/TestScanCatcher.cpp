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
    return {[](const QString& keys) {
                const auto m = code.match(keys, 0, QRegularExpression::PartialPreferCompleteMatch);
                return m.hasMatch() || m.hasPartialMatch();
            },
            [](const QString& keys) { return code.match(keys).hasMatch(); }};
}

struct Desk {
    QWidget window;
    QLineEdit* surname = new QLineEdit(&window);
    QLineEdit* other = new QLineEdit(&window);
    ScriptedKeyTimes times;
    QStringList caught;
    QList<QWidget*> caughtIn;
    ScanCatcher catcher{times, testShape(), [this](QWidget* in, const QString& code) {
                            caught << code;
                            caughtIn << in;
                        }};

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
