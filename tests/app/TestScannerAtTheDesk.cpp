// A health card scanned at a desk: the card's Code 39 read back by an
// independent decoder, and its keys typed through a real X server at a
// scanner's pace into the running windows, over a surname half typed.
#include "Fakes.h"
#include "MarioRossi.h"
#include "Scrambled.h"
#include "app/Application.h"
#include "register/core/TSchedaVisita.h"
#include "widgets/ScanCatcher.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

const QString kMario = QStringLiteral("RSSMRA80A01H501U");

bool haveTools(const QStringList& tools) {
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            return false;
    return true;
}

// What `program` prints, once it has ended well; a failed test otherwise.
QString output(const QString& program, const QStringList& arguments) {
    QProcess run;
    run.start(program, arguments);
    if (!run.waitForFinished(60000) || run.exitStatus() != QProcess::NormalExit ||
        run.exitCode() != 0) {
        QTest::qFail(qPrintable(program + QStringLiteral(" failed: ") +
                                QString::fromLocal8Bit(run.readAllStandardError())),
                     __FILE__, __LINE__);
        return {};
    }
    return QString::fromLocal8Bit(run.readAllStandardOutput());
}

// Keys sent by xdotool through the X server, `delayMs` apart, then Return
// (a line feed, which xdotool types as Return).
void sendKeys(const QString& keys, int delayMs, bool thenReturn) {
    const QStringList arguments{QStringLiteral("type"), QStringLiteral("--delay"),
                                QString::number(delayMs),
                                thenReturn ? keys + QLatin1Char('\n') : keys};
    // Started and left to run: the windows must go on taking the keys.
    auto* xdotool = new QProcess(qApp);
    QObject::connect(xdotool, &QProcess::finished, xdotool, &QObject::deleteLater);
    xdotool->start(QStringLiteral("xdotool"), arguments);
    QVERIFY(xdotool->waitForStarted());
}

} // namespace

class TestScannerAtTheDesk : public QObject {
    Q_OBJECT
private slots:
    void theCardsBarcodeReadsAsItsTaxCode();
    void aScanThroughTheWindowSystemLeavesTypingAndStartsTheCard();
};

void TestScannerAtTheDesk::theCardsBarcodeReadsAsItsTaxCode() {
    if (!haveTools({QStringLiteral("barcode"), QStringLiteral("zbarimg")}))
        QSKIP("barcode or zbarimg is missing: install barcode and zbar-tools");
    TempFolder folder;
    // The back of a health card: the code in Code 39, without a check character.
    output(QStringLiteral("barcode"),
           {QStringLiteral("-e"), QStringLiteral("39"), QStringLiteral("-c"), QStringLiteral("-S"),
            QStringLiteral("-b"), kMario, QStringLiteral("-o"),
            folder.path(QStringLiteral("card.svg"))});
    QSvgRenderer svg(folder.path(QStringLiteral("card.svg")));
    QVERIFY(svg.isValid());
    QImage picture(svg.defaultSize() * 3, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    svg.render(&painter);
    painter.end();
    QVERIFY(picture.save(folder.path(QStringLiteral("card.png"))));
    const QString read =
        output(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"),
                                           folder.path(QStringLiteral("card.png"))});
    QCOMPARE(read.trimmed(), kMario);
}

void TestScannerAtTheDesk::aScanThroughTheWindowSystemLeavesTypingAndStartsTheCard() {
    if (QGuiApplication::platformName() != u"xcb" || !haveTools({QStringLiteral("xdotool")}))
        QSKIP("needs an X server (under-xvfb.sh) and xdotool");
    TestServices t;
    writeBytes(t.path("Visitatori.pro"), marioRossiCard());
    TSchedaVisita inside;
    inside.setText(TSchedaVisita::DataEnt, "20/05/2014");
    inside.setText(TSchedaVisita::OraEnt, "08:40");
    inside.setText(TSchedaVisita::Cognome, "Verdi");
    writeBytes(t.path("2014.vis"), inside.bytes());
    const SystemKeyTimes keyTimes;
    Application app(t.services, [] {});
    app.catchScans(keyTimes);
    t.settings.values.insert("Accesso/Valore", scrambled("CORTILEMAGGESE"));
    app.start();
    app.window(Resident::Password)->findChild<QLineEdit*>("txtPassword")->setText("cortilemaggese");
    QTest::mouseClick(app.window(Resident::Password)->findChild<QWidget*>("cmdOK"), Qt::LeftButton);
    QTest::mouseClick(app.window(Resident::Avvio)->findChild<QWidget*>("btnRegistro"),
                      Qt::LeftButton);
    QTest::mouseClick(app.window(Resident::MenuRegistro)->findChild<QWidget*>("btnApriFatture"),
                      Qt::LeftButton);
    QWidget* form = app.window(Resident::Registro);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    const auto edit = [form](const char* f) {
        return form->findChild<QLineEdit*>(QStringLiteral("txt") + f);
    };
    edit("Cognome")->setFocus();

    // A person types half a surname; then a card is scanned, and kept out.
    sendKeys(QStringLiteral("Ros"), 150, false);
    QTRY_COMPARE(edit("Cognome")->text(), QStringLiteral("Ros"));
    t.messages.answers.enqueue(Answer::No);
    sendKeys(kMario, 5, true);
    QTRY_COMPARE(t.messages.asked.size(), 1);
    QCOMPARE(edit("Cognome")->text(), QStringLiteral("Ros"));
    QCOMPARE(edit("Cognome")->cursorPosition(), 3);
    QCOMPARE(edit("Cognome")->isRedoAvailable(), false);
    QCOMPARE(edit("CodFisc")->text(), QString());

    // Scanned again, and taken: the visitor's card from the archive.
    t.messages.answers.enqueue(Answer::Yes);
    sendKeys(kMario, 5, true);
    QTRY_COMPARE(edit("Cognome")->text(), QStringLiteral("Rossi"));
    QCOMPARE(t.messages.asked.size(), 2);
    QCOMPARE(edit("CodFisc")->text(), kMario);
    QCOMPARE(edit("TipoDoc")->text(), QStringLiteral("Patente"));
    QCOMPARE(edit("DataEnt")->text(), QStringLiteral("20/05/2014"));
    QCOMPARE(QApplication::focusWidget(), edit("Motivo"));

    // A visit's code scanned over the new card registers that visit's exit.
    t.messages.inputs.enqueue(QStringLiteral("Portineria"));
    sendKeys(QStringLiteral("QV-2014-000001"), 5, true);
    inside.setText(TSchedaVisita::DataUsc, "20/05/2014");
    inside.setText(TSchedaVisita::OraUsc, "09:05");
    inside.setText(TSchedaVisita::OperatoreUsc, "Portineria");
    QTRY_COMPARE(readBytes(t.path("2014.vis")), inside.bytes());
    QCOMPARE(edit("Motivo")->text(), QString());
    QCOMPARE(edit("Cognome")->text(), QStringLiteral("Rossi"));
}

QTEST_MAIN(TestScannerAtTheDesk)
#include "TestScannerAtTheDesk.moc"
