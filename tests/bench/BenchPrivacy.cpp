// Speed of the privacy work on a big year: run on demand,
//   build-tests/tests/bench/BenchPrivacy -iterations 3
// Counting reads the year once. Anonymising locks, writes and syncs a batch
// of visits at a time, so it is measured on a slice of 10,000 visits, one
// visit per batch as a save does and in the program's batches, beside one
// pass that reads the slice, writes it back and syncs it once.
#include "BenchData.h"
#include "privacy/core/OldVisits.h"
#include "privacy/core/PersonData.h"
#include "register/core/Anonymise.h"

#include <QFile>

#include <QTemporaryDir>
#include <QTest>

using namespace quarvenda;
using A = TSchedaAnagrafica;

class BenchPrivacy : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void countTheVisitsBeforeADay();
    void findOnePersonsVisits();
    void anonymiseTenThousandVisits_data();
    void anonymiseTenThousandVisits();
    void onePassOverTheSlice();

private:
    QTemporaryDir m_dir;
    DiskSteps m_disk{m_dir.path()};
};

void BenchPrivacy::initTestCase() {
    QVERIFY(bench::writeYear(m_dir.filePath(QStringLiteral("2014.vis"))));
}

void BenchPrivacy::countTheVisitsBeforeADay() {
    qint64 total = 0;
    QBENCHMARK {
        total = countVisits(enteredBeforeDay(QDate(2015, 1, 1)), m_disk).first().count;
    }
    QCOMPARE(total, bench::kVisits);
}

void BenchPrivacy::findOnePersonsVisits() {
    VisitorTexts card;
    // Without a tax code: matched by surname and name, one visit in 83,748.
    card[A::Cognome] = QString::fromLatin1(bench::kSurnames[0]) + QStringLiteral("0");
    card[A::Nome] = QString::fromLatin1(bench::kNames[0]);
    qsizetype found = 0;
    QBENCHMARK {
        found = visitsOf(PersonMatch(card), m_disk).size();
    }
    QCOMPARE(found, 2);
}

void BenchPrivacy::anonymiseTenThousandVisits_data() {
    QTest::addColumn<int>("batch");
    QTest::newRow("one visit per lock and sync") << 1;
    QTest::newRow("the program's batches") << kAnonymiseBatch;
}

void BenchPrivacy::anonymiseTenThousandVisits() {
    QFETCH(int, batch);
    QTemporaryDir slice;
    const QString path = slice.filePath(QStringLiteral("2014.vis"));
    QVERIFY(bench::writeYear(path, 10000));
    DiskSteps disk(slice.path());
    AnonymiseResult result;
    QBENCHMARK_ONCE {
        result = anonymiseVisits(
            path, [](QByteArrayView) { return true; }, disk, nullptr, batch);
    }
    QCOMPARE(result.done, 10000);
    QVERIFY(result.complete);
}

void BenchPrivacy::onePassOverTheSlice() {
    QTemporaryDir slice;
    const QString path = slice.filePath(QStringLiteral("2014.vis"));
    QVERIFY(bench::writeYear(path, 10000));
    DiskSteps disk(slice.path());
    qint64 written = 0;
    QBENCHMARK_ONCE {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        const QByteArray all = file.readAll();
        file.seek(0);
        written = file.write(all);
        QVERIFY(file.flush() && disk.sync(file));
    }
    QCOMPARE(written, qint64(10000) * TSchedaVisita::layout().size());
}

QTEST_APPLESS_MAIN(BenchPrivacy)
#include "BenchPrivacy.moc"
