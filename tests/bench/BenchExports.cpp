// Speed of the spreadsheet export and of its grid on a big year: run on demand,
//   build-tests/tests/bench/BenchExports -iterations 5
// Read the export against the plain write of as many bytes, and the grid
// against the bare read of the year, both measured in the same run.
#include "BenchData.h"
#include "common/RecordFile.h"
#include "common/Workbook.h"
#include "register/core/VisitSheet.h"
#include "widgets/TextTableModel.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quarvenda;
using F = TSchedaVisita;

class BenchExports : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void memoryOfTheGrid();
    void bareReadOfTheYear();
    void gridFilledFromTheYear();
    void plainWriteOfTheExportsBytes();
    void plainWriteAndOneSync();
    void exportOfTheYear();
    void workbookOfTheYear();
    void memoryOfTheWorkbook();

private:
    const QByteArray& exportBytes();

    QTemporaryDir m_dir;
    DiskSteps m_disk{m_dir.path()};
    QString m_year, m_export;
    QByteArray m_exportBytes;
};

void BenchExports::initTestCase() {
    m_year = m_dir.filePath(QStringLiteral("2014.vis"));
    m_export = m_dir.filePath(QStringLiteral("Registro_Visite.xls"));
    QVERIFY(bench::writeYear(m_year));
}

// The bytes of the year's export, written once; after the grid's memory is
// told, so that no table read before is there to be reused.
const QByteArray& BenchExports::exportBytes() {
    if (m_exportBytes.isEmpty()) {
        writeSpreadsheet(m_export, visitSheet(), readVisitTable(m_year, m_disk), m_disk);
        QFile written(m_export);
        if (written.open(QIODevice::ReadOnly))
            m_exportBytes = written.readAll();
        qInfo("export of %d visits: %lld bytes", bench::kVisits, qint64(m_exportBytes.size()));
    }
    return m_exportBytes;
}

void BenchExports::memoryOfTheGrid() {
    const long before = bench::residentKb();
    TextTableModel model({}, nullptr);
    model.setTable(readVisitTable(m_year, m_disk));
    const long after = bench::residentKb();
    qInfo("Resident memory for a grid of %d visits: %ld KB more", int(model.rowCount()),
          after - before);
    QCOMPARE(model.rowCount(), bench::kVisits);
}

void BenchExports::bareReadOfTheYear() {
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

void BenchExports::gridFilledFromTheYear() {
    TextTableModel model({}, nullptr);
    QBENCHMARK {
        model.setTable(readVisitTable(m_year, m_disk));
    }
    QCOMPARE(model.rowCount(), bench::kVisits);
}

void BenchExports::plainWriteOfTheExportsBytes() {
    const QString path = m_dir.filePath(QStringLiteral("plain.xls"));
    const QByteArray& bytes = exportBytes();
    QBENCHMARK {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(plain.write(bytes), bytes.size());
    }
}

// What an export cannot do without: its bytes written and synced once.
void BenchExports::plainWriteAndOneSync() {
    const QString path = m_dir.filePath(QStringLiteral("synced.xls"));
    const QByteArray& bytes = exportBytes();
    QBENCHMARK {
        QFile plain(path);
        QVERIFY(plain.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(plain.write(bytes), bytes.size());
        QVERIFY(plain.flush());
        QCOMPARE(::fsync(plain.handle()), 0);
    }
}

void BenchExports::exportOfTheYear() {
    const TextTable table = readVisitTable(m_year, m_disk);
    QBENCHMARK {
        writeSpreadsheet(m_export, visitSheet(), table, m_disk);
    }
}

// The .xlsx of the same year, against the worksheet above.
void BenchExports::workbookOfTheYear() {
    const TextTable table = readVisitTable(m_year, m_disk);
    QBENCHMARK {
        QVERIFY(writeWorkbook(m_export + u'x', visitSheet(), table, m_disk, nullptr));
    }
}

// Constant memory: what the library holds for the workbook stays small,
// whatever the number of rows (the table itself is read before).
void BenchExports::memoryOfTheWorkbook() {
    const TextTable table = readVisitTable(m_year, m_disk);
    const long before = bench::peakKb();
    QVERIFY(writeWorkbook(m_export + u'x', visitSheet(), table, m_disk, nullptr));
    qInfo("Peak resident memory while writing the workbook of %d visits: %ld KB more",
          int(table.rows()), bench::peakKb() - before);
}

QTEST_MAIN(BenchExports)
#include "BenchExports.moc"
