// What a long print costs: the summary of a whole year, about two thousand
// pages, laid out and written to a PDF.
#include "BenchData.h"
#include "common/RecordLines.h"
#include "register/core/VisitLines.h"
#include "widgets/ListReport.h"
#include "widgets/Printing.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

using namespace quarvenda;

class BenchPrinting : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void memoryOfTheYearsSummaryInAPdf();

private:
    QTemporaryDir m_dir;
    // Initialised from the path of `m_dir`, so it must stay declared after it: members are built
    // in the order they are declared.
    DiskSteps m_disk{m_dir.path()};
    LineList m_lines;
};

void BenchPrinting::initTestCase() {
    const QString year = m_dir.filePath(QStringLiteral("2014.vis"));
    QVERIFY(bench::writeYear(year));
    m_lines =
        searchRecords(year, FilterSet(TSchedaVisita::layout()), visitSearchFormula(), m_disk).lines;
    // A search that missed visits would make a shorter print and flatter every figure that
    // follows.
    QCOMPARE(m_lines.size(), qsizetype(bench::kVisits));
}

void BenchPrinting::memoryOfTheYearsSummaryInAPdf() {
    // Read once `m_lines` is loaded, so the differences below leave out what the search had
    // already taken.
    const long before = bench::residentKb();
    QElapsedTimer clock;
    clock.start();
    const QString pdf = m_dir.filePath(QStringLiteral("riepilogo.pdf"));
    {
        const PageDocument document =
            listReport(QStringLiteral("Visite dovute al seguente motivo: Tutti i motivi"), m_lines,
                       QStringLiteral("20/05/2014"));
        qInfo("%lld pages laid out: %ld KB more", qint64(document.pageCount()),
              bench::residentKb() - before);
        QVERIFY(writePdf(m_disk, pdf, document));
        qInfo("written: %ld KB more at its highest", bench::peakKb() - before);
    }
    qInfo("in %lld ms, a PDF of %lld KB", clock.elapsed(), QFileInfo(pdf).size() / 1024);
}

QTEST_MAIN(BenchPrinting)
#include "BenchPrinting.moc"
