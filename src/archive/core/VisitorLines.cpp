/*
 * Shapes visitor records into list lines, with one formula for the search and one for the
 * instalments due. Each formula is built on first use and then shared; it names the pieces of a
 * line and the fields they come from. fillDueList scans the archive, asks isDue about each record
 * and lets the due formula append a line for those that pass.
 */
#include "VisitorLines.h"

#include "InstalmentRules.h"

#include "common/RecordFile.h"

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;
using P = LinePiece;

// The number f is a TSchedaAnagrafica::Field value.
QString field(QByteArrayView record, int f) {
    return readField(record, A::layout(), f);
}

} // namespace

const LineFormula& visitorSearchFormula() {
    static const LineFormula formula({P::name(28), P::fixed("  C.F. "), P::text(A::CodFisc, 16),
                                      P::fixed("  Zona: "), P::text(A::Zona, 24),
                                      P::fixed("  Tel. "), P::text(A::Recapito, 14),
                                      P::fixed("  Note: "), P::text(A::Note)},
                                     A::layout(), A::Cognome, A::Nome);
    return formula;
}

const LineFormula& dueFormula() {
    static const LineFormula formula({P::name(30), P::fixed("  Tel. "), P::text(A::Recapito, 12),
                                      P::fixed("  Scad. "), P::text(A::Scadenza, 10),
                                      P::fixed("  Rata: € "), P::text(A::Rata, 15),
                                      P::fixed("  Acquisto: "), P::text(A::Acquisto)},
                                     A::layout(), A::Cognome, A::Nome);
    return formula;
}

// The scan appends to found.lines as it goes and its result sets the complete flag last, so a
// failure does not undo the lines before it.
ListLines fillDueList(const QString& path, const QDate& today, DiskSteps& disk,
                      Progress* progress) {
    ListLines found;
    found.complete = scanRecordsIfOpen(
        path, A::layout().size(),
        [&](qint64, QByteArrayView record) {
            // A record whose plan cannot be read (written by another program)
            // is passed over: it must not hide the visitors after it.
            if (isDue(field(record, A::Scadenza), field(record, A::Preavviso), today)
                    .value_or(false))
                dueFormula().appendTo(record, found.lines);
        },
        disk, progress);
    return found;
}

} // namespace quarvenda
