// Speed of the record lists on a big year: run on demand,
//   build-tests/tests/bench/BenchLists -iterations 5
// Each figure is worth reading against the bare read of the same file.
#include "BenchData.h"
#include "archive/core/VisitorLines.h"
#include "common/RecordFile.h"
#include "register/core/TodayFollow.h"
#include "register/core/VisitLines.h"
#include "widgets/RecordListModel.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QtConcurrent>

#ifdef HAVE_SQLITE3
#include <sqlite3.h>
#endif

using namespace quarvenda;
using F = TSchedaVisita;
using A = TSchedaAnagrafica;

namespace {

using bench::kVisitors;
using bench::kVisits;
using bench::residentKb;

// The year's lines as a window's job hands them over: found, then sorted.
LineList sortedYear(const QString& year, DiskSteps& disk) {
    FilterSet none(F::layout());
    LineList lines = searchRecords(year, none, visitSearchFormula(), disk).lines;
    lines.sort();
    return lines;
}

} // namespace

class BenchLists : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void memoryForAHundredThousandLines();
    void bareReadOfTheYear();
    void bareReadInTwoStretches();
    void cercaWithNoFilter();
    void cercaLinesWithoutSorting();
    void sortingAHundredThousandLines();
    void sortedLinesShownByTheWindow();
    void cercaWithTwoFilters();
    void listOfThoseInside();
    void bareReadOfOneVisit();
    void listOfThoseInsideAfterOneVisitAdded_data();
    void listOfThoseInsideAfterOneVisitAdded();
    void doubleClickReidentifies();
    void bareReadOfTheArchive();
    void visitorSearchWithNoFilter();
#ifdef HAVE_SQLITE3
    void sqliteWithNoFilter();
    void sqliteWithTwoFilters();
    void cleanupTestCase();
#endif

private:
#ifdef HAVE_SQLITE3
    // The year's visits in memory: every field and the list's line.
    sqlite3* m_sqlite = nullptr;
    void sqliteSearch(const char* sql, int expected = -1);
#endif
    QTemporaryDir m_dir;
    DiskSteps m_disk{m_dir.path()};
    QString m_year, m_archive, m_line;
};

void BenchLists::initTestCase() {
    m_year = m_dir.filePath(QStringLiteral("2014.vis"));
    m_archive = m_dir.filePath(QStringLiteral("Visitatori.pro"));
    QVERIFY(bench::writeYear(m_year));
    QVERIFY(bench::writeArchive(m_archive));
    F middle;
    RecordFile file(m_year, F::layout().size(), m_disk);
    file.seek(kVisits / 2);
    file.read(middle);
    m_line = visitSearchFormula().build(middle.bytes());
#ifdef HAVE_SQLITE3
    QCOMPARE(sqlite3_open(":memory:", &m_sqlite), SQLITE_OK);
    // Every field of the visit, as the year file holds it, and the list's line.
    QStringList columns, marks;
    for (int f = 0; f < F::FieldCount; ++f) {
        columns.append(F::layout().name(f) + QStringLiteral(" TEXT"));
        marks.append(QStringLiteral("?"));
    }
    columns.append(QStringLiteral("line TEXT"));
    marks.append(QStringLiteral("?"));
    const QByteArray create =
        QStringLiteral("CREATE TABLE visits(%1)").arg(columns.join(u',')).toUtf8();
    QCOMPARE(sqlite3_exec(m_sqlite, create.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_exec(m_sqlite, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    const QByteArray add =
        QStringLiteral("INSERT INTO visits VALUES(%1)").arg(marks.join(u',')).toUtf8();
    QCOMPARE(sqlite3_prepare_v2(m_sqlite, add.constData(), -1, &insert, nullptr), SQLITE_OK);
    file.seek(0);
    file.forRange(0, file.count(), [&](qint64, QByteArrayView record) {
        for (int f = 0; f <= F::FieldCount; ++f) {
            const QByteArray text = (f < F::FieldCount ? readField(record, F::layout(), f)
                                                       : visitSearchFormula().build(record))
                                        .toUtf8();
            sqlite3_bind_text(insert, f + 1, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(insert);
        sqlite3_reset(insert);
        return true;
    });
    sqlite3_finalize(insert);
    sqlite3_exec(m_sqlite, "COMMIT", nullptr, nullptr, nullptr);
#endif
}

void BenchLists::bareReadOfTheYear() {
    QBENCHMARK {
        qint64 n = 0;
        RecordFile file(m_year, F::layout().size(), m_disk);
        file.forRange(0, file.count(), [&](qint64, QByteArrayView) {
            ++n;
            return true;
        });
        QCOMPARE(n, kVisits);
    }
}

// The same bytes read by two readers side by side, as a long search reads
// them: about what the copy out of the system's cache allows.
void BenchLists::bareReadInTwoStretches() {
    QBENCHMARK {
        std::vector<qint64> n(2, 0);
        const SharedRead read = scanRecordsShared(
            m_year, F::layout().size(), ReadSharing{2, 1},
            [&](int part, qint64, QByteArrayView) { return ++n[size_t(part)] > 0; }, m_disk);
        QCOMPARE(read.parts, 2);
        QCOMPARE(n[0] + n[1], kVisits);
    }
}

void BenchLists::cercaWithNoFilter() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet none(F::layout());
        model.setLines(searchRecords(m_year, none, visitSearchFormula(), m_disk).lines);
    }
    QCOMPARE(model.rowCount(), kVisits);
}

void BenchLists::cercaLinesWithoutSorting() {
    LineList lines;
    QBENCHMARK {
        FilterSet none(F::layout());
        lines = searchRecords(m_year, none, visitSearchFormula(), m_disk).lines;
    }
    QCOMPARE(lines.size(), kVisits);
}

void BenchLists::sortingAHundredThousandLines() {
    FilterSet none(F::layout());
    const LineList unsorted = searchRecords(m_year, none, visitSearchFormula(), m_disk).lines;
    QBENCHMARK {
        LineList lines = unsorted;
        lines.sort();
    }
}

// What is left for the window's thread once the job has sorted the lines:
// taking them over, and letting go of the list shown before. Each list is
// found and sorted untimed, as the job does it.
void BenchLists::sortedLinesShownByTheWindow() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    model.setLines(sortedYear(m_year, m_disk));
    constexpr int kRuns = 5;
    qint64 nanoseconds = 0;
    for (int run = 0; run < kRuns; ++run) {
        LineList lines = sortedYear(m_year, m_disk);
        QElapsedTimer timer;
        timer.start();
        model.setLines(std::move(lines));
        nanoseconds += timer.nsecsElapsed();
    }
    QTest::setBenchmarkResult(qreal(nanoseconds) / kRuns / 1e6, QTest::WalltimeMilliseconds);
    QCOMPARE(model.rowCount(), kVisits);
}

void BenchLists::cercaWithTwoFilters() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet two(F::layout());
        two.add(F::Cognome, QStringLiteral("rossi1"));
        two.add(F::DataEnt, QStringLiteral("/03/"));
        model.setLines(searchRecords(m_year, two, visitSearchFormula(), m_disk).lines);
    }
    QVERIFY(model.rowCount() > 0);
}

void BenchLists::listOfThoseInside() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        model.setLines(
            fillTodayList(m_year, TodayList::NonUsciti, QStringLiteral("20/05/2014"), m_disk)
                .lines);
    }
    QCOMPARE(model.rowCount(), kVisits / 20);
}

// What a look at a year that has grown by one visit costs at the least.
void BenchLists::bareReadOfOneVisit() {
    F last;
    QBENCHMARK {
        RecordFile file(m_year, F::layout().size(), m_disk, RecordFile::ReadOnly);
        file.seek(file.count() - 1);
        file.read(last);
    }
}

// A list of those inside open on the year while another desk adds visits:
// each look after one visit added, timed alone (the adding is not), on a
// copy of the year with few visitors inside and with the bench's 5,000.
void BenchLists::listOfThoseInsideAfterOneVisitAdded_data() {
    QTest::addColumn<bool>("fewInside");
    QTest::newRow("50 inside") << true;
    QTest::newRow("5,000 inside") << false;
}

void BenchLists::listOfThoseInsideAfterOneVisitAdded() {
    QFETCH(bool, fewInside);
    const QString copy = m_dir.filePath(QStringLiteral("2015.vis"));
    QFile::remove(copy);
    QVERIFY(QFile::copy(m_year, copy));
    if (fewInside) {
        // All but the last 50 of those inside have left.
        RecordFile file(copy, F::layout().size(), m_disk);
        F visit;
        int inside = 0;
        for (qint64 i = file.count() - 1; i >= 0; --i) {
            file.seek(i);
            file.read(visit);
            if (!visit.text(F::DataUsc).isEmpty() || ++inside <= 50)
                continue;
            visit.setText(F::DataUsc, QStringLiteral("20/05/2014"));
            file.seek(i);
            file.write(visit);
        }
        file.close();
    }
    const QString today = QStringLiteral("20/05/2014");
    TodayRead read{.list = TodayList::NonUsciti};
    refreshToday(read, copy, today, false, m_disk);
    refreshToday(read, copy, today, false, m_disk); // settled
    const qint64 listed = qint64(read.lines.size());
    std::vector<qint64> took;
    int wholeYears = 0;
    QElapsedTimer timer;
    for (int i = 0; i < 200; ++i) {
        F added;
        added.setText(F::Cognome, QStringLiteral("Nuovo"));
        added.setText(F::Nome, QString::number(i));
        QFile file(copy);
        QVERIFY(file.open(QIODevice::Append));
        file.write(added.bytes());
        // Its stamp a moment later, whatever the file system's clock ticks by.
        QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(i + 1),
                                 QFileDevice::FileModificationTime));
        file.close();
        timer.start();
        const TodayRefresh refresh = refreshToday(read, copy, today, false, m_disk);
        took.push_back(timer.nsecsElapsed());
        wholeYears += refresh == TodayRefresh::Whole;
        QVERIFY(refresh == TodayRefresh::Appended || refresh == TodayRefresh::Whole);
        refreshToday(read, copy, today, false, m_disk); // the settling look, not timed
    }
    QCOMPARE(qint64(read.lines.size()), listed + 200);
    std::sort(took.begin(), took.end());
    qInfo("one look after one visit added, %lld listed: median %.3f ms, slowest %.3f ms; "
          "%d of %zu read the whole year",
          listed, double(took[took.size() / 2]) / 1e6, double(took.back()) / 1e6, wholeYears,
          took.size());
}

void BenchLists::doubleClickReidentifies() {
    int found = 0;
    QBENCHMARK {
        found = 0;
        reidentify(
            m_year, F::layout(), visitSearchFormula(), m_line,
            [&](QByteArrayView, int) { ++found; }, m_disk);
    }
    QVERIFY(found >= 1);
}

void BenchLists::bareReadOfTheArchive() {
    QBENCHMARK {
        qint64 n = 0;
        RecordFile file(m_archive, A::layout().size(), m_disk);
        file.forRange(0, file.count(), [&](qint64, QByteArrayView) {
            ++n;
            return true;
        });
        QCOMPARE(n, kVisitors);
    }
}

void BenchLists::visitorSearchWithNoFilter() {
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    QBENCHMARK {
        FilterSet none(A::layout());
        model.setLines(searchRecords(m_archive, none, visitorSearchFormula(), m_disk).lines);
    }
    QCOMPARE(model.rowCount(), kVisitors);
}

#ifdef HAVE_SQLITE3
// The same search in SQLite: the matching lines, sorted with A to Z folded,
// copied out as the list would hold them.
void BenchLists::sqliteSearch(const char* sql, int expected) {
    sqlite3_stmt* query = nullptr;
    QCOMPARE(sqlite3_prepare_v2(m_sqlite, sql, -1, &query, nullptr), SQLITE_OK);
    std::vector<QByteArray> lines;
    QBENCHMARK {
        lines.clear();
        while (sqlite3_step(query) == SQLITE_ROW)
            lines.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)),
                               sqlite3_column_bytes(query, 0));
        sqlite3_reset(query);
    }
    sqlite3_finalize(query);
    QVERIFY(!lines.empty());
    if (expected >= 0)
        QCOMPARE(int(lines.size()), expected);
}

void BenchLists::sqliteWithNoFilter() {
    sqliteSearch("SELECT line FROM visits ORDER BY line COLLATE NOCASE", kVisits);
}

void BenchLists::sqliteWithTwoFilters() {
    sqliteSearch("SELECT line FROM visits WHERE Cognome LIKE '%rossi1%' AND DataEnt LIKE "
                 "'%/03/%' ORDER BY line COLLATE NOCASE");
}

void BenchLists::cleanupTestCase() {
    sqlite3_close(m_sqlite);
}
#endif

void BenchLists::memoryForAHundredThousandLines() {
    const long before = residentKb();
    RecordListModel model(ListOrder::Sorted, 11, nullptr);
    // Found and sorted on a pool's thread, as a window's job does it; the
    // thread stays, as the pool's threads do between jobs.
    QThreadPool pool;
    {
        QFuture<LineList> found = QtConcurrent::run(
            &pool, [year = m_year, disk = &m_disk] { return sortedYear(year, *disk); });
        model.setLines(found.takeResult());
    }
    const long after = residentKb();
    qInfo("Resident memory for %d lines: %ld KB more (%ld KB in all)", int(model.rowCount()),
          after - before, after);
    QVERIFY(after - before < 150 * 1024);
}

QTEST_MAIN(BenchLists)
#include "BenchLists.moc"
