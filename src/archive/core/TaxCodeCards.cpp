/*
 * Scans the visitor archive for one tax code and returns the matching cards with their positions,
 * or throws if the scan breaks off.
 */
#include "TaxCodeCards.h"

#include "TSchedaAnagrafica.h"
#include "common/Text.h"

namespace quarvenda {

std::vector<FoundRecord> cardsWithTaxCode(const QString& archivePath, const QString& code,
                                          DiskSteps& disk, Progress* progress) {
    const QString sought = trimText(code).toUpper();
    const RecordLayout& layout = TSchedaAnagrafica::layout();
    std::vector<FoundRecord> found;
    const bool whole = scanRecordsIfOpen(
        archivePath, layout.size(),
        [&](qint64 index, QByteArrayView record) {
            // Both sides are compared in capitals. The position handed back counts from 1, so the
            // record at index 0 gives 1.
            if (readField(record, layout, TSchedaAnagrafica::CodFisc).toUpper() == sought)
                found.push_back({record.toByteArray(), int(index) + 1});
        },
        disk, progress);
    if (!whole)
        throw IoError(QStringLiteral("archive read part-way: %1").arg(archivePath));
    return found;
}

} // namespace quarvenda
