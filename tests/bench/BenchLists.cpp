// Speed of the record lists on a big year: run on demand,
//   build-tests/tests/bench/BenchLists -iterations 5
// Each figure is worth reading against the bare read of the same file.
#include "BenchData.h"
#include "archive/core/VisitorLines.h"
#include "common/RecordFile.h"
#include "register/core/VisitLines.h"
#include "widgets/RecordListModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quarvenda;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

namespace {

using bench::kVisitors;
using bench::kVisits;
using bench::residentKb;

} // namespace

class BenchLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void memoryForAHundredThousandLines();
    void bareReadOfTheYear();
    void cercaWithNoFilter();
    void cercaLinesWithoutSorting();
    void sortingAHundredThousandLines();
    void cercaWithTwoFilters();
    void listOfThoseInside();
    void doubleClickReidentifies();
    void bareReadOfTheArchive();
    void visitorSearchWithNoFilter();

private:
    QTemporaryDir m_dir;
    QString m_year, m_archive, m_line;
};

void BenchLists::initTestCase() {
    m_year = m_dir.filePath(QStringLiteral("2014.vis"));
    m_archive = m_dir.filePath(QStringLiteral("Visitatori.pro"));
    QVERIFY(bench::writeYear(m_year));
    QVERIFY(bench::writeArchive(m_archive));
    F middle;
    RecordFile file(m_year, F::layout().size());
    file.seek(kVisits / 2);
    file.read(middle);
    m_line = visitSearchFormula().build(middle.bytes());
}

void BenchLists::bareReadOfTheYear() {
    QBENCHMARK {
        qint64 n = 0;
        RecordFile file(m_year, F::layout().size());
        file.forEach([&](qint64, QByteArrayView) { ++n; });
        QCOMPARE(n, kVisits);
    }
}

void BenchLists::cercaWithNoFilter() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet none(F::layout());
        model.setLines(searchRecords(m_year, none, visitSearchFormula()).lines);
    }
    QCOMPARE(model.rowCount(), kVisits);
}

void BenchLists::cercaLinesWithoutSorting() {
    LineList lines;
    QBENCHMARK {
        FilterSet none(F::layout());
        lines = searchRecords(m_year, none, visitSearchFormula()).lines;
    }
    QCOMPARE(lines.size(), kVisits);
}

void BenchLists::sortingAHundredThousandLines() {
    FilterSet none(F::layout());
    const LineList unsorted = searchRecords(m_year, none, visitSearchFormula()).lines;
    QBENCHMARK {
        LineList lines = unsorted;
        lines.sort();
    }
}

void BenchLists::cercaWithTwoFilters() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet two(F::layout());
        two.add(F::Cognome, QStringLiteral("rossi1"));
        two.add(F::DataEnt, QStringLiteral("/03/"));
        model.setLines(searchRecords(m_year, two, visitSearchFormula()).lines);
    }
    QVERIFY(model.rowCount() > 0);
}

void BenchLists::listOfThoseInside() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        model.setLines(
            fillTodayList(m_year, TodayList::NonUsciti, QStringLiteral("20/05/2014")).lines);
    }
    QCOMPARE(model.rowCount(), kVisits / 20);
}

void BenchLists::doubleClickReidentifies() {
    int found = 0;
    QBENCHMARK {
        found = 0;
        reidentify(m_year, F::layout(), visitSearchFormula(), m_line,
                   [&](QByteArrayView, int) { ++found; });
    }
    QVERIFY(found >= 1);
}

void BenchLists::bareReadOfTheArchive() {
    QBENCHMARK {
        qint64 n = 0;
        RecordFile file(m_archive, A::layout().size());
        file.forEach([&](qint64, QByteArrayView) { ++n; });
        QCOMPARE(n, kVisitors);
    }
}

void BenchLists::visitorSearchWithNoFilter() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet none(A::layout());
        model.setLines(searchRecords(m_archive, none, visitorSearchFormula()).lines);
    }
    QCOMPARE(model.rowCount(), kVisitors);
}

void BenchLists::memoryForAHundredThousandLines() {
    const long before = residentKb();
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    {
        FilterSet none(F::layout());
        model.setLines(searchRecords(m_year, none, visitSearchFormula()).lines);
    }
    const long after = residentKb();
    qInfo("Resident memory for %d lines: %ld KB more (%ld KB in all)", int(model.rowCount()),
          after - before, after);
    QVERIFY(after - before < 150 * 1024);
}

QTEST_MAIN(BenchLists)
#include "BenchLists.moc"
