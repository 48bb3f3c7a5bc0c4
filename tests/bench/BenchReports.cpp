// Speed of the summaries and the monthly count on a big year: run on demand,
//   build-tests/tests/bench/BenchReports -iterations 5
// Each figure is worth reading against the bare read of the same file.
#include "BenchData.h"
#include "common/RecordFile.h"
#include "reports/core/Summary.h"

#include <QTemporaryDir>
#include <QTest>

using namespace quarvenda;
using F = TSchedaVisita;

class BenchReports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bareReadOfTheYear();
    void monthlyCount();
    void summaryOfTheWholeYear();
    void summaryOfTheWholeYearForOneReason();

private:
    QTemporaryDir m_dir;
    // Takes the path of `m_dir`, so the order of these two members matters.
    DiskSteps m_disk{m_dir.path()};
    QString m_year;
};

// The year is written once, before any benchmark and outside the timing; the other slots read that
// same file.
void BenchReports::initTestCase() {
    m_year = m_dir.filePath(QStringLiteral("2014.vis"));
    QVERIFY(bench::writeYear(m_year));
}

void BenchReports::bareReadOfTheYear() {
    // The counter and the file are inside the measured block, so every repetition opens the file
    // again and counts from zero.
    QBENCHMARK {
        qint64 n = 0;
        RecordFile file(m_year, F::layout().size(), m_disk);
        file.forRange(0, file.count(), [&](qint64, QByteArrayView) {
            ++n;
            return true;
        });
        QCOMPARE(n, bench::kVisits);
    }
}

void BenchReports::monthlyCount() {
    std::array<int, 12> counts{};
    QBENCHMARK {
        counts = countMonths(m_year, QStringLiteral("2014"), m_disk);
    }
    // The twelve months must add up to the visits written: one dropped or counted twice shows
    // here, one put in the wrong month does not.
    int total = 0;
    for (int c : counts)
        total += c;
    QCOMPARE(total, bench::kVisits);
}

void BenchReports::summaryOfTheWholeYear() {
    // Declared outside the measured block because the check below needs the result of the last
    // repetition.
    Summary s;
    QBENCHMARK {
        s = buildSummary(m_year, QDate(2014, 1, 1), QDate(2014, 12, 31), QString(), 2014, m_disk);
    }
    QCOMPARE(s.lines.size(), bench::kVisits);
}

void BenchReports::summaryOfTheWholeYearForOneReason() {
    Summary s;
    QBENCHMARK {
        s = buildSummary(m_year, QDate(2014, 1, 1), QDate(2014, 12, 31), QStringLiteral("conv"),
                         2014, m_disk);
    }
    // The reason is expected to match one visit in five of the generated year.
    QCOMPARE(s.lines.size(), bench::kVisits / 5);
}

QTEST_MAIN(BenchReports)
#include "BenchReports.moc"
