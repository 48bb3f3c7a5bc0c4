/*
 * Drives the help window as a reader would and checks what it shows and opens. The window gets its
 * services from a TestServices object, whose opener keeps a list of what it was asked to open. One
 * test swaps the placeholder topic for a real one and closes the window; the other follows a
 * press, a release and clicks on the manual link.
 */
#include "Fakes.h"
#include "widgets/AreaStrip.h"
#include "widgets/TfrmGuida.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

class TestHelpWindow : public QObject {
    Q_OBJECT
private slots:
    void showsTheTopicReadOnly();
    void linkOpensTheManualOnlyWhenReleasedOverIt();
};

void TestHelpWindow::showsTheTopicReadOnly() {
    TestServices t;
    TfrmGuida help(t.services, nullptr);
    QCOMPARE(help.windowTitle(), QStringLiteral(" Guida all'utilizzo del software"));
    QCOMPARE(help.findChild<QLabel*>("lblTitolo")->text(),
             QStringLiteral("Argomento della guida."));
    help.setTopic({"Archivio Visite · ingressi e uscite",
                   "Archivio Visite.",
                   {"Primo paragrafo.", "Secondo paragrafo."}});
    QCOMPARE(help.findChild<QLabel*>("lblTitolo")->text(), QStringLiteral("Archivio Visite."));
    auto* text = help.findChild<QPlainTextEdit*>("txtGuida");
    QVERIFY(text->isReadOnly());
    QCOMPARE(text->toPlainText(), QStringLiteral("Primo paragrafo.\n\nSecondo paragrafo."));
    QCOMPARE(help.findChild<AreaStrip*>("imgLogo")->area(),
             QStringLiteral("Archivio Visite · ingressi e uscite"));
    help.show();
    // The window lives on the stack here, so closing must hide it and not delete it.
    QTest::mouseClick(help.findChild<QPushButton*>("btnChiudi"), Qt::LeftButton);
    QVERIFY(!help.isVisible());
}

void TestHelpWindow::linkOpensTheManualOnlyWhenReleasedOverIt() {
    TestServices t;
    TfrmGuida help(t.services, nullptr);
    help.show();
    auto* link = help.findChild<QLabel*>("lnkWeb");
    QCOMPARE(link->text(), QStringLiteral("Visualizza guida in formato PDF"));
    const QColor darkBlue = QColor::fromRgba(0xFF00008B);
    QCOMPARE(link->palette().color(QPalette::WindowText), darkBlue);

    QTest::mousePress(link, Qt::LeftButton);
    QCOMPARE(link->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFFFA500));
    // The point (-20, -20) lies outside the label, so the release gives the colour back without
    // counting as a click.
    QTest::mouseRelease(link, Qt::LeftButton, {}, QPoint(-20, -20)); // released away from it
    QCOMPARE(link->palette().color(QPalette::WindowText), darkBlue);
    QVERIFY(t.opener.opened.isEmpty());

    QTest::mouseClick(link, Qt::LeftButton);
    QTest::mouseClick(help.findChild<QWidget*>("imgPDF"), Qt::LeftButton);
    // Two entries with the same path: one from the link, one from the picture, and none from the
    // release outside.
    QCOMPARE(t.opener.opened, QStringList(2, t.path("Guida.pdf")));
    QCOMPARE(link->palette().color(QPalette::WindowText), darkBlue);
}

QTEST_MAIN(TestHelpWindow)
#include "TestHelpWindow.moc"
