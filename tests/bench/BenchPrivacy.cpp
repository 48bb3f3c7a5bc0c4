// Speed of the privacy work on a big year: run on demand,
//   build-tests/tests/bench/BenchPrivacy -iterations 3
// Counting reads the year once; anonymising locks, writes and syncs each
// visit as a save does, so it is measured on a slice and read per visit.
#include "BenchData.h"
#include "privacy/core/OldVisits.h"
#include "privacy/core/PersonData.h"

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
    void anonymiseAThousandVisits();

private:
    QTemporaryDir m_dir;
};

void BenchPrivacy::initTestCase() {
    QVERIFY(bench::writeYear(m_dir.filePath(QStringLiteral("2014.vis"))));
}

void BenchPrivacy::countTheVisitsBeforeADay() {
    qint64 total = 0;
    QBENCHMARK {
        total = countVisits(m_dir.path(), enteredBeforeDay(QDate(2015, 1, 1))).first().count;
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
        found = visitsOf(m_dir.path(), PersonMatch(card)).size();
    }
    QCOMPARE(found, 2);
}

void BenchPrivacy::anonymiseAThousandVisits() {
    QTemporaryDir slice;
    const QString path = slice.filePath(QStringLiteral("2014.vis"));
    QVERIFY(bench::writeYear(path, 1000));
    const VisitSelection all = [](QByteArrayView, int) { return true; };
    AnonymiseAllResult result;
    QBENCHMARK_ONCE {
        result = anonymiseYears(countVisits(slice.path(), all), all);
    }
    QCOMPARE(result.done, 1000);
}

QTEST_APPLESS_MAIN(BenchPrivacy)
#include "BenchPrivacy.moc"
