#include "Fakes.h"
#include "widgets/Printing.h"

#include <QDir>
#include <QPrinterInfo>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

class TestPrinting : public QObject {
    Q_OBJECT
private slots:
    void emptyListPrintsTitleAndFooterOnOnePage();
    void withoutAPrinterThePagesGoToStampe();
};

void TestPrinting::emptyListPrintsTitleAndFooterOnOnePage() {
    TestServices t;
    t.printer.print("vuota", ListReport("Visitatori non ancora usciti", {}, "20/05/2014"));
    QCOMPARE(t.printer.printed.size(), 1);
    const QStringList pages = pdfPages(t.printer.printed.first());
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().simplified(),
             QStringLiteral("Visitatori non ancora usciti Stampa eseguita in data 20/05/2014"));
}

void TestPrinting::withoutAPrinterThePagesGoToStampe() {
    if (!QPrinterInfo::availablePrinters().isEmpty())
        QSKIP("this machine has a printer: the report would really be printed");
    TestServices t;
    SystemPrintService service(t.services.programFolder, t.opener);
    const QStringList lines{"Rossi Mario", "Verdi Ugo"};
    service.print("TfrmNonUsciti", ListReport("Visitatori non ancora usciti", lines, "20/05/2014"));
    QCOMPARE(t.opener.opened.size(), 1);
    const QString pdf = t.opener.opened.first();
    QCOMPARE(QFileInfo(pdf).absolutePath(), QDir(t.path("Stampe")).absolutePath());
    QVERIFY(QFileInfo(pdf).fileName().startsWith(QStringLiteral("TfrmNonUsciti_")));
    QVERIFY(pdfPages(pdf).first().contains(QStringLiteral("Verdi Ugo")));
}

QTEST_MAIN(TestPrinting)
#include "TestPrinting.moc"
