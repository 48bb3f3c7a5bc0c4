/*
 * Decides which visits belong to a list of today and how each is laid out as a line of text.
 * fillTodayList scans a year file once, asks belongsTo about each record and lets the formula from
 * todayFormula append a line for those that pass. The formulas are built on first use and shared
 * afterwards, so the references handed out stay valid while the program runs.
 */
#include "VisitLines.h"

#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/Text.h"

namespace quarvenda {

namespace {

using F = TSchedaVisita;
using P = LinePiece;

QString field(QByteArrayView record, int f) {
    return readField(record, F::layout(), f);
}

} // namespace

// entrati shows no entry date and usciti no exit date, because on each of their lines it would be
// today's. nonUsciti shows the entry date, since a visit still open may have begun on an earlier
// day.
const LineFormula& todayFormula(TodayList list) {
    static const LineFormula nonUsciti({P::name(30), P::fixed("  Cel. "), P::text(F::TelCel, 12),
                                        P::fixed("  Entrata: "), P::text(F::DataEnt, 10),
                                        P::fixed("  Ora: "), P::text(F::OraEnt, 5),
                                        P::fixed("  Motivo: "), P::text(F::Motivo)},
                                       F::layout(), F::Cognome, F::Nome);
    static const LineFormula entrati(
        {P::name(30), P::fixed("  Cel. "), P::text(F::TelCel, 12), P::fixed("  Ora entrata: "),
         P::text(F::OraEnt, 5), P::fixed("  Uscita: "), P::text(F::DataUsc, 10),
         P::fixed("  Ora: "), P::text(F::OraUsc, 5), P::fixed("  "), P::text(F::Motivo)},
        F::layout(), F::Cognome, F::Nome);
    static const LineFormula usciti(
        {P::name(30), P::fixed("  Cel. "), P::text(F::TelCel, 12), P::fixed("  Ora uscita: "),
         P::text(F::OraUsc, 5), P::fixed("  Entrata: "), P::text(F::DataEnt, 10),
         P::fixed("  Ora: "), P::text(F::OraEnt, 5), P::fixed("  "), P::text(F::Motivo)},
        F::layout(), F::Cognome, F::Nome);
    switch (list) {
    case TodayList::NonUsciti:
        return nonUsciti;
    case TodayList::EntratiOggi:
        return entrati;
    case TodayList::UscitiOggi:
        break;
    }
    return usciti;
}

const LineFormula& visitSearchFormula() {
    static const LineFormula formula(
        {P::name(28), P::fixed("  Cel. "), P::text(F::TelCel, 12), P::fixed("  Entrata: "),
         P::text(F::DataEnt, 10), P::fixed("  Ora: "), P::text(F::OraEnt, 5),
         P::fixed("  Uscita: "), P::text(F::DataUsc, 10), P::fixed("  Ora: "),
         P::text(F::OraUsc, 5), P::fixed("  "), P::text(F::Motivo)},
        F::layout(), F::Cognome, F::Nome);
    return formula;
}

// Dates are compared as text, so `today` must be written as the records write it: 05/03/2026 does
// not match 5/3/2026. A visit that began and ended today belongs to both EntratiOggi and
// UscitiOggi.
bool belongsTo(TodayList list, QByteArrayView record, const QString& today) {
    switch (list) {
    case TodayList::NonUsciti:
        return field(record, F::DataUsc).isEmpty();
    case TodayList::EntratiOggi:
        return field(record, F::DataEnt) == today;
    case TodayList::UscitiOggi:
        // UscitiOggi leaves the switch for the return below, which gives the function a value on
        // every path.
        break;
    }
    return field(record, F::DataUsc) == today;
}

ListLines fillTodayList(const QString& path, TodayList list, const QString& today, DiskSteps& disk,
                        Progress* progress) {
    ListLines found;
    const LineFormula& formula = todayFormula(list);
    found.complete = scanRecordsIfOpen(
        path, F::layout().size(),
        [&](qint64, QByteArrayView record) {
            if (belongsTo(list, record, today))
                formula.appendTo(record, found.lines);
        },
        disk, progress);
    return found;
}

} // namespace quarvenda
