/*
 * Checks the record files of a data folder and returns its findings as printable lines with a
 * count of faults. The progress total is worked out first from the file sizes, then the year files
 * are scanned, then the visitor archive. The number of records found in the archive is carried on
 * to the last step, which looks for linked folders numbered beyond it, so the archive has to be
 * scanned before the folders are compared.
 */
#include "Integrity.h"

#include "common/DataFolder.h"

#include "archive/core/TSchedaAnagrafica.h"
#include "common/CountedRecord.h"
#include "common/Dates.h"
#include "common/RecordFile.h"
#include "register/core/TSchedaVisita.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;
using F = TSchedaVisita;

// What to check in one kind of file. `dates` holds field indexes of that same `layout`, which is
// kept by reference and must outlive the rules. `attachments` may be set only with the archive's
// layout, because the scan then uses that layout's own field indexes.
struct FileRules {
    const RecordLayout& layout;
    std::vector<int> dates;
    bool attachments = false;
};

// Faults are gathered during the scan and added to the report afterwards, because the heading line
// with the count must come first and the count is known only at the end.
void checkFile(const QString& folder, const QString& name, const FileRules& rules, int currentYear,
               IntegrityReport& report, Progress* progress, DiskSteps& disk, qint64* recordsOut) {
    const QString path = QDir(folder).filePath(name);
    const int size = rules.layout.size();
    struct stat st {};
    // Anything that is not a plain file counts as 0 bytes here, so no tail is reported for it.
    const qint64 bytes =
        FolderGate::look(disk.gate().placeOf(path), &st) == Standing::File ? qint64(st.st_size) : 0;
    // The one place where a line and the count grow together for a file's faults; the indent sets
    // them under the file's heading.
    auto fault = [&](const QString& text) {
        report.lines << QStringLiteral("   ") + text;
        ++report.faults;
    };
    qint64 records = 0;
    QStringList faults;
    const bool complete = scanRecords(
        path, size,
        [&](qint64 index, QByteArrayView record) {
            // Indexes start at 0 and the operator's record numbers at 1. If the scan breaks off,
            // this keeps the number of records reached.
            records = index + 1;
            const QString where = QStringLiteral("scheda %1: ").arg(index + 1);
            for (int f = 0; f < rules.layout.fieldCount(); ++f) {
                // The first byte of a field is its length. Without the unsigned cast a byte of 200
                // could read as -56 where char is signed, and would pass as within the capacity.
                const auto length = static_cast<unsigned char>(record[rules.layout.offset(f)]);
                if (length > rules.layout.capacity(f))
                    faults << where + QStringLiteral("il campo %1 dichiara %2 caratteri su %3")
                                          .arg(rules.layout.name(f))
                                          .arg(length)
                                          .arg(rules.layout.capacity(f));
            }
            // A wholly blank record is a card erased on request: no fault.
            for (int f : rules.dates) {
                // An empty date is allowed; only text that readDate() cannot take is a fault.
                const QString text = readField(record, rules.layout, f);
                // The rule the forms save by: "5/3/2014" and "05/03/14" are dates.
                if (!text.isEmpty() && !readDate(text, currentYear))
                    faults << where + QStringLiteral("il campo %1 (\"%2\") non è una data")
                                          .arg(rules.layout.name(f), text);
            }
            if (rules.attachments)
                for (int f : {A::File01, A::File02, A::File03}) {
                    // isFile() follows links, so a link to an existing file passes, while a folder
                    // of that name counts as a missing attachment.
                    const QString file = readField(record, rules.layout, f);
                    if (!file.isEmpty() && !QFileInfo(file).isFile())
                        faults << where +
                                      QStringLiteral("l'allegato \"%1\" non esiste più").arg(file);
                }
        },
        disk, progress);
    report.lines << QStringLiteral("%1: %2 schede").arg(name).arg(records);
    if (!complete) {
        // A file that could not be read to its end gets only this fault and not the one for a
        // tail.
        fault(QStringLiteral("il file non si legge fino in fondo"));
    } else if (bytes % size != 0) {
        // With records of 100 bytes, a file of 250 holds two and leaves a tail of 50.
        fault(QStringLiteral("in coda al file %1 byte non formano una scheda intera")
                  .arg(bytes % size));
    }
    for (const QString& text : faults)
        fault(text);
    if (recordsOut)
        *recordsOut = records;
}

} // namespace

IntegrityReport checkDataFolder(const QString& folder, int currentYear, DiskSteps& disk,
                                Progress* progress) {
    IntegrityReport report;
    const FolderGate& gate = disk.gate();
    const QStringList years = yearFiles(gate);
    // Sizes as they stand, without following a link.
    const auto sizeOf = [&](const QString& name) -> qint64 {
        struct stat st {};
        const Place place = gate.placeOf(QDir(folder).filePath(name));
        // -1 sets an absent file, or one that is not a plain file, apart from an empty one of size
        // 0, so an empty archive is still checked.
        return FolderGate::look(place, &st) == Standing::File ? qint64(st.st_size) : -1;
    };
    const bool hasArchive = sizeOf(kArchiveFile) >= 0;
    if (progress) {
        qint64 total = 0;
        // The division drops a partial record at the end, so the total counts whole records only;
        // the -1 of an unusable file is raised to 0 so that it takes nothing off the sum.
        for (const QString& name : years)
            total += std::max<qint64>(sizeOf(name), 0) / F::layout().size();
        if (hasArchive)
            total += sizeOf(kArchiveFile) / A::layout().size();
        progress->setJobTotal(total);
    }
    const FileRules visits{F::layout(), {F::DataEnt, F::DataUsc}};
    for (const QString& name : years)
        checkFile(folder, name, visits, currentYear, report, progress, disk, nullptr);

    // Stays 0 without an archive, and then every linked folder numbered 1 or more is a fault.
    qint64 cards = 0;
    if (hasArchive) {
        const FileRules archive{
            A::layout(), {A::DataNasc, A::DataRil, A::DataSca, A::Decorrenza, A::Scadenza}, true};
        checkFile(folder, kArchiveFile, archive, currentYear, report, progress, disk, &cards);
    }
    for (const QString& name : linkedFolders(gate)) {
        // With 120 records, "Visitatore_120" passes and "Visitatore_121" is a fault. The number is
        // used unchecked, which relies on linkedFolders() returning only names that
        // linkedFolderNumber() can read.
        if (*linkedFolderNumber(name) > cards) {
            report.lines << QStringLiteral("%1: nessuna scheda dell'archivio corrisponde alla "
                                           "cartella")
                                .arg(name);
            ++report.faults;
        }
    }
    return report;
}

} // namespace quarvenda
