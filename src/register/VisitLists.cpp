/*
 * Reads the visits of a year file into lines of text and, when a line is picked, goes back from it
 * to the record. The lists of today choose records with belongsTo, the search with a FilterSet;
 * each has a line formula that builds its lines. The windows pass that same formula to reidentify
 * along with the picked line, so filling and handing back must keep using one formula. The record
 * found then goes to the visit form's callback as texts plus position.
 */
#include "VisitLists.h"

#include "common/Dates.h"
#include "common/RecordFile.h"
#include "common/Text.h"

#include <QLineEdit>

namespace quarvenda {

namespace {

using F = TSchedaVisita;
using P = LinePiece;

QString field(QByteArrayView record, int f) {
    return readField(record, F::layout(), f);
}

} // namespace

// The formulas are function statics, built on the first call and alive until the program ends, so
// the returned reference stays valid. Changing a piece changes both the lines shown and the lines
// looked up by handBack, which keeps the two in step.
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
        // The last kind leaves the switch so that the function returns on every path. Without a
        // default label, a compiler can still warn about a new kind that has no case.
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

// Dates are compared as text, so a stored date counts as today's only if it is written exactly as
// `today` is. The lists overlap: a visit entered today and not yet left is in both NonUsciti and
// EntratiOggi, and one that also left today is in EntratiOggi and UscitiOggi.
bool belongsTo(TodayList list, QByteArrayView record, const QString& today) {
    switch (list) {
    case TodayList::NonUsciti:
        return field(record, F::DataUsc).isEmpty();
    case TodayList::EntratiOggi:
        return field(record, F::DataEnt) == today;
    case TodayList::UscitiOggi:
        break;
    }
    return field(record, F::DataUsc) == today;
}

QStringList fillTodayList(const QString& path, TodayList list, const QString& today) {
    QStringList lines;
    const LineFormula& formula = todayFormula(list);
    // Opening the file is inside the try as well, so an IoError at that point gives an empty list
    // instead of reaching the window.
    try {
        RecordFile file(path, F::layout().size());
        file.forEach([&](qint64, QByteArrayView record) {
            if (belongsTo(list, record, today))
                lines.append(formula.build(record));
        });
        file.close();
    } catch (const IoError&) {
        // The list shows what was read before the failure, and says nothing.
    }
    return lines;
}

// Unlike fillTodayList this catches nothing: an IoError leaves the function and the lines gathered
// so far are lost with it. Otherwise the lines come in the order forEach visits the records.
QStringList searchVisits(const QString& path, const FilterSet& filters) {
    QStringList lines;
    RecordFile file(path, F::layout().size());
    file.forEach([&](qint64, QByteArrayView record) {
        if (filters.matches(record))
            lines.append(visitSearchFormula().build(record));
    });
    file.close();
    return lines;
}

VisitTexts visitTexts(QByteArrayView record) {
    return readTexts<F::FieldCount>(record, F::layout());
}

namespace {

// Both pointers refer to string literals, so a TodayLook can be returned and copied freely. The
// window constructor reads them with fromLatin1, so keep them plain ASCII: an accented letter
// saved as UTF-8 would turn into two wrong characters.
struct TodayLook {
    const char* name;
    const char* caption;
};

TodayLook todayLook(TodayList list) {
    switch (list) {
    case TodayList::NonUsciti:
        return {"TfrmNonUsciti", " Visitatori non ancora usciti"};
    case TodayList::EntratiOggi:
        return {"TfrmEntratiOggi", " Visitatori entrati oggi"};
    case TodayList::UscitiOggi:
        break;
    }
    return {"TfrmUscitiOggi", " Visitatori usciti oggi"};
}

} // namespace

// The base class is built before the members, so its arguments use the `list` parameter and not
// m_list, which has no value yet.
TodayListWindow::TodayListWindow(TodayList list, const Services& services, QWidget* parent,
                                 const QString& yearFile, VisitHandBack handBack)
    : RecordListWindow(QString::fromLatin1(todayLook(list).name),
                       QString::fromLatin1(todayLook(list).caption), services, parent),
      m_list(list), m_yearFile(trimText(yearFile)), m_handBack(std::move(handBack)) {}

// Asked of the clock at each call and not stored, so a window shown again the next day is filled
// for that day.
QString TodayListWindow::today() const {
    return dateText(m_services.clock->today());
}

// The file is read again at each show, so visits saved since the last one appear. The base class
// handles the event before the lines are set.
void TodayListWindow::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    setLines(fillTodayList(m_yearFile, m_list, today()));
    findEdit()->setFocus();
}

// The formula has to be the one fillTodayList used for this kind, since the line's text is what
// identifies the visit. The callback must not be empty, or calling it throws
// std::bad_function_call.
void TodayListWindow::handBack(const QString& line) {
    reidentify(
        m_yearFile, F::layout(), todayFormula(m_list), line,
        [this](QByteArrayView record, int position) { m_handBack(visitTexts(record), position); });
}

QString TodayListWindow::reportTitle() const {
    // The list of visitors still inside covers every entry day in the file, so its title carries
    // no date.
    switch (m_list) {
    case TodayList::NonUsciti:
        return QStringLiteral("Visitatori non ancora usciti");
    case TodayList::EntratiOggi:
        return QStringLiteral("Visitatori entrati in data ") + today();
    case TodayList::UscitiOggi:
        break;
    }
    return QStringLiteral("Visitatori usciti in data ") + today();
}

TfrmTrovaVisite::TfrmTrovaVisite(const Services& services, QWidget* parent, const QString& yearFile,
                                 VisitHandBack handBack)
    : SearchWindow(QStringLiteral("TfrmTrovaVisite"), QStringLiteral(" Trova visite in archivio"),
                   services, parent, F::layout(),
                   {{"txtDataEnt", "Data ingresso:", F::DataEnt},
                    {"txtDataUsc", "Data uscita:", F::DataUsc},
                    {"txtCognome", "Cognome Visitatore:", F::Cognome},
                    {"txtNome", "Nome Visitatore:", F::Nome},
                    {"txtCodFisc", "Codice fiscale:", F::CodFisc},
                    {"txtTelCel", "Cellulare:", F::TelCel},
                    {"txtTessera", "Numero tessera:", F::Tessera},
                    {"txtNumDoc", "Numero documento:", F::NumDoc},
                    {"txtMotivo", "Motivo della visita:", F::Motivo},
                    {"txtNote", "Note:", F::Note}}),
      m_yearFile(trimText(yearFile)), m_handBack(std::move(handBack)) {}

// An IoError from the read passes through to the caller of search.
QStringList TfrmTrovaVisite::search(const FilterSet& filters) {
    return searchVisits(m_yearFile, filters);
}

void TfrmTrovaVisite::handBack(const QString& line) {
    // With any other marker word, picking a line does nothing.
    if (marker() != u"registro")
        return;
    reidentify(
        m_yearFile, F::layout(), visitSearchFormula(), line,
        [this](QByteArrayView record, int position) { m_handBack(visitTexts(record), position); });
}

QString TfrmTrovaVisite::reportTitle() const {
    return QStringLiteral("Riepilogo visite in archivio");
}

} // namespace quarvenda
