/*
 * Builds the text lines of two visitor lists, a filtered search and the instalments due, and turns
 * a chosen line back into its record. Both lists walk the archive in file order and let a
 * LineFormula make the line. Later handBack gives a line and the same formula to reidentify, whose
 * callback passes the record's texts and position to the function received at construction. The
 * line is all that handBack gets, so listing and handing back must share one formula and one
 * archive path.
 */
#include "VisitorLists.h"

#include "common/RecordFile.h"

#include <QLineEdit>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;
using P = LinePiece;

QString field(QByteArrayView record, int f) {
    return readField(record, A::layout(), f);
}

} // namespace

// Built at the first call and kept until the program ends, so the returned reference stays valid.
// Note comes last and is the one text piece given no width.
const LineFormula& visitorSearchFormula() {
    static const LineFormula formula({P::name(28), P::fixed("  C.F. "), P::text(A::CodFisc, 16),
                                      P::fixed("  Zona: "), P::text(A::Zona, 24),
                                      P::fixed("  Tel. "), P::text(A::Recapito, 14),
                                      P::fixed("  Note: "), P::text(A::Note)},
                                     A::layout(), A::Cognome, A::Nome);
    return formula;
}

// Rata is given 15, the length of the longest text normaliseAmount returns ("123456789012,00"). A
// changed piece alters both the lines shown and the formula used to find their records again.
const LineFormula& dueFormula() {
    static const LineFormula formula({P::name(30), P::fixed("  Tel. "), P::text(A::Recapito, 12),
                                      P::fixed("  Scad. "), P::text(A::Scadenza, 10),
                                      P::fixed("  Rata: € "), P::text(A::Rata, 15),
                                      P::fixed("  Acquisto: "), P::text(A::Acquisto)},
                                     A::layout(), A::Cognome, A::Nome);
    return formula;
}

// An IoError leaves this function uncaught, so the caller gets either the complete list or none,
// unlike fillDueList.
QStringList searchVisitors(const QString& path, const FilterSet& filters) {
    QStringList lines;
    RecordFile file(path, A::layout().size());
    file.forEach([&](qint64, QByteArrayView record) {
        if (filters.matches(record))
            lines.append(visitorSearchFormula().build(record));
    });
    file.close();
    return lines;
}

QStringList fillDueList(const QString& path, const QDate& today) {
    QStringList lines;
    try {
        RecordFile file(path, A::layout().size());
        // Cleared by the first record that isDue cannot read. The callback returns nothing that
        // could end the walk, so it skips the later records itself.
        bool readable = true;
        file.forEach([&](qint64, QByteArrayView record) {
            if (!readable)
                return;
            const auto due = isDue(field(record, A::Scadenza), field(record, A::Preavviso), today);
            // With record 1 due, record 2 unreadable and record 3 due, the list holds the line of
            // record 1 alone. A plan that is merely not due yet gives false, not nullopt, and the
            // walk goes on.
            readable = due.has_value();
            if (due.value_or(false))
                lines.append(dueFormula().build(record));
        });
        file.close();
    } catch (const IoError&) {
        // The list shows what was read before the failure, and says nothing.
    }
    return lines;
}

// Takes all FieldCount fields, the hidden ones past the visible 45 included, as the archive form
// shows a whole record.
VisitorTexts visitorTexts(QByteArrayView record) {
    return readTexts<A::FieldCount>(record, A::layout());
}

TfrmTrovaClienti::TfrmTrovaClienti(const Services& services, QWidget* parent,
                                   VisitorHandBack handBack)
    : SearchWindow(QStringLiteral("TfrmTrovaClienti"),
                   QStringLiteral(" Trova Visitatori in archivio"), services, parent, A::layout(),
                   {{"txtCognome", "Cognome:", A::Cognome},
                    {"txtNome", "Nome:", A::Nome},
                    {"txtCodice", "Codice Cliente:", A::Codice},
                    {"txtCategoria", "Categoria:", A::Categoria},
                    {"txtCodFisc", "Codice fiscale:", A::CodFisc},
                    {"txtIva", "Partita IVA:", A::Iva},
                    {"txtZona", "Zona di appartenenza:", A::Zona},
                    {"txtProdotti", "Prodotti e servizi di interesse:", A::Prodotti},
                    {"txtAcquisto", "Acquisto rateale effettuato:", A::Acquisto},
                    {"txtNote", "Note:", A::Note}}),
      m_handBack(std::move(handBack)) {}

QStringList TfrmTrovaClienti::search(const FilterSet& filters) {
    return searchVisitors(archiveFilePath(m_services.programFolder), filters);
}

// The marker is read before the lookup and travels with the record, so the receiver gets both in
// one call.
void TfrmTrovaClienti::handBack(const QString& line) {
    const QString word = marker();
    reidentify(archiveFilePath(m_services.programFolder), A::layout(), visitorSearchFormula(), line,
               [&](QByteArrayView record, int position) {
                   m_handBack(word, visitorTexts(record), position);
               });
}

QString TfrmTrovaClienti::reportTitle() const {
    return QStringLiteral("Riepilogo Visitatori in archivio");
}

TfrmDaRinnovare::TfrmDaRinnovare(const Services& services, QWidget* parent, HandBack handBack)
    : RecordListWindow(QStringLiteral("TfrmDaRinnovare"),
                       QStringLiteral(" Riepilogo rate in scadenza o scadute"), services, parent),
      m_handBack(std::move(handBack)) {}

// Refilled at each show event, so the list follows the archive and the clock's current day.
void TfrmDaRinnovare::showEvent(QShowEvent* event) {
    RecordListWindow::showEvent(event);
    setLines(fillDueList(archiveFilePath(m_services.programFolder), m_services.clock->today()));
    findEdit()->setFocus();
}

void TfrmDaRinnovare::handBack(const QString& line) {
    reidentify(archiveFilePath(m_services.programFolder), A::layout(), dueFormula(), line,
               [this](QByteArrayView record, int position) {
                   m_handBack(visitorTexts(record), position);
               });
}

QString TfrmDaRinnovare::reportTitle() const {
    return QStringLiteral("Riepilogo rate in scadenza o scadute");
}

} // namespace quarvenda
