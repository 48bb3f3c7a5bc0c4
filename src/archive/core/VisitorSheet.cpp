/*
 * Describes the visitor export as one list of columns and fills a text table from the archive
 * according to that list. Each column carries its worksheet title and width, its grid title and
 * width, and the field its cells come from, so both share one order. readVisitorTable walks the
 * records in file order and adds one cell per column for each record that is not blank. A special
 * field number marks the first column, whose cell is put together from two fields.
 */
#include "VisitorSheet.h"

#include "TSchedaAnagrafica.h"
#include "common/RecordFile.h"

#include <algorithm>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

// The first column holds no one field: the surname and the name joined by a blank.
constexpr int kSurnameAndName = -1;

} // namespace

// The extern declaration in the header is what lets other files use this name: a const at
// namespace scope is otherwise private to its own file.
const QString kVisitorExportFile = QStringLiteral("Visitatori.xls");

// The order of the entries is also the order of the cells in a row of readVisitorTable, so moving
// or adding an entry changes both at once. Of the 51 fields of a card 26 are used: one for each of
// 24 columns, and the surname and name for the first. Grid and worksheet have separate titles and
// widths, which differ in places: the IBAN column is 250 wide in the grid and 300 in the
// worksheet.
const Sheet& visitorSheet() {
    // The designated initialisers must follow the order in which SheetColumn declares its members,
    // or the list does not compile. A member left out takes its default, which is how the ordinary
    // text columns go without a kind. Date marks the dates of birth, issue and expiry; Identifier
    // marks eight columns of codes and numbers that are no amounts, such as the tax code, the
    // telephone numbers and the IBAN.
    static const Sheet sheet{"Anagrafica Visitatori",
                             {
                                 {.title = "Cognome e nome Visitatore",
                                  .width = 250,
                                  .field = kSurnameAndName,
                                  .gridName = "colDipendente",
                                  .gridHeader = "Cognome e nome Visitatore",
                                  .gridWidth = 250},
                                 {.title = "Codice fiscale",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::CodFisc,
                                  .gridName = "colCodFisc",
                                  .gridHeader = "Codice fiscale",
                                  .gridWidth = 150},
                                 {.title = "Data di nascita",
                                  .width = 200,
                                  .kind = SheetColumn::Date,
                                  .field = A::DataNasc,
                                  .gridName = "colDataNasc",
                                  .gridHeader = "Data di nascita",
                                  .gridWidth = 120},
                                 {.title = "Comune di nascita",
                                  .width = 250,
                                  .field = A::ComuneNasc,
                                  .gridName = "colComuneNasc",
                                  .gridHeader = "Comune / Stato estero di nascita",
                                  .gridWidth = 250},
                                 {.title = "Partita IVA",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::Iva,
                                  .gridName = "colIva",
                                  .gridHeader = "Partita IVA",
                                  .gridWidth = 150},
                                 {.title = "Indirizzo di residenza",
                                  .width = 250,
                                  .field = A::Indirizzo,
                                  .gridName = "colIndirizzo",
                                  .gridHeader = "Indirizzo di residenza",
                                  .gridWidth = 250},
                                 {.title = "Città di residenza",
                                  .width = 250,
                                  .field = A::ComuneRes,
                                  .gridName = "colComuneRes",
                                  .gridHeader = "Comune di residenza",
                                  .gridWidth = 250},
                                 {.title = "Recapito preferenziale",
                                  .width = 250,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::Recapito,
                                  .gridName = "colRecapito",
                                  .gridHeader = "Recapito preferenziale",
                                  .gridWidth = 200},
                                 {.title = "Tel. casa",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::TelCasa,
                                  .gridName = "colTelCasa",
                                  .gridHeader = "Tel. casa",
                                  .gridWidth = 200},
                                 {.title = "Tel. cellulare",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::TelCel,
                                  .gridName = "colTelCel",
                                  .gridHeader = "Tel. cellulare",
                                  .gridWidth = 200},
                                 {.title = "E-mail",
                                  .width = 250,
                                  .field = A::Email,
                                  .gridName = "colEmail",
                                  .gridHeader = "E-mail",
                                  .gridWidth = 250},
                                 {.title = "Professione",
                                  .width = 250,
                                  .field = A::Professione,
                                  .gridName = "colProfessione",
                                  .gridHeader = "Professione",
                                  .gridWidth = 250},
                                 {.title = "IBAN",
                                  .width = 300,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::Iban,
                                  .gridName = "colIban",
                                  .gridHeader = "IBAN",
                                  .gridWidth = 250},
                                 {.title = "Intestatario C/C",
                                  .width = 250,
                                  .field = A::Intestatario,
                                  .gridName = "colIntestatario",
                                  .gridHeader = "Intestatario C/C",
                                  .gridWidth = 250},
                                 {.title = "Modalità di pagamento",
                                  .width = 250,
                                  .field = A::Pagamento,
                                  .gridName = "colPagamento",
                                  .gridHeader = "Modalità di pagamento",
                                  .gridWidth = 250},
                                 {.title = "Prodotti e servizi di interesse",
                                  .width = 300,
                                  .field = A::Prodotti,
                                  .gridName = "colProdotti",
                                  .gridHeader = "Prodotti e servizi di interesse",
                                  .gridWidth = 300},
                                 {.title = "Tipo documento",
                                  .width = 250,
                                  .field = A::TipoDoc,
                                  .gridName = "colTipoDoc",
                                  .gridHeader = "Tipo documento",
                                  .gridWidth = 250},
                                 {.title = "Numero documento",
                                  .width = 250,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::NumDoc,
                                  .gridName = "colNumDoc",
                                  .gridHeader = "Numero documento",
                                  .gridWidth = 200},
                                 {.title = "Ente di rilascio",
                                  .width = 250,
                                  .field = A::EnteRil,
                                  .gridName = "colEnteRil",
                                  .gridHeader = "Ente di rilascio",
                                  .gridWidth = 250},
                                 {.title = "Data di rilascio",
                                  .width = 200,
                                  .kind = SheetColumn::Date,
                                  .field = A::DataRil,
                                  .gridName = "colDataRil",
                                  .gridHeader = "Data rilascio",
                                  .gridWidth = 200},
                                 {.title = "Data di scadenza",
                                  .width = 200,
                                  .kind = SheetColumn::Date,
                                  .field = A::DataSca,
                                  .gridName = "colDataSca",
                                  .gridHeader = "Data scadenza",
                                  .gridWidth = 200},
                                 {.title = "Codice Cliente",
                                  .width = 250,
                                  .kind = SheetColumn::Identifier,
                                  .field = A::Codice,
                                  .gridName = "colCodice",
                                  .gridHeader = "Codice Cliente",
                                  .gridWidth = 250},
                                 {.title = "Categoria",
                                  .width = 250,
                                  .field = A::Categoria,
                                  .gridName = "colCategoria",
                                  .gridHeader = "Categoria",
                                  .gridWidth = 250},
                                 {.title = "Zona di appartenenza",
                                  .width = 250,
                                  .field = A::Zona,
                                  .gridName = "colZona",
                                  .gridHeader = "Zona di appartenenza",
                                  .gridWidth = 250},
                                 {.title = "Note",
                                  .width = 300,
                                  .field = A::Note,
                                  .gridName = "colNote",
                                  .gridHeader = "Note",
                                  .gridWidth = 300},
                             }};
    return sheet;
}

// Each path through the callback must add either one cell for every column or none at all. Because
// blank records are skipped, a row's number is not the card's position: with the second of three
// records blank, the third card becomes the second row.
TextTable readVisitorTable(const QString& path, DiskSteps& disk, Progress* progress) {
    const std::vector<SheetColumn>& columns = visitorSheet().columns;
    TextTable table(int(columns.size()));
    // Room is reserved for as many rows as the file has records of 4043 bytes: 404300 bytes give
    // 100. A negative size counts as 0. Blank records are included, so fewer rows may follow.
    table.reserve(std::max<qint64>(disk.plainFileSize(path), 0) / A::layout().size(), 160);
    // Cells are passed on as the stored bytes, with no decoding to QString here.
    auto field = [](QByteArrayView record, int f) { return fieldBytes(record, A::layout(), f); };
    // One buffer serves all records; it is assigned afresh for each, so nothing carries over from
    // the card before.
    QByteArray name;
    // A false result discards nothing: the mark on the table is the only sign that rows are
    // missing, so callers have to look at it.
    if (!scanRecordsIfOpen(
            path, A::layout().size(),
            [&](qint64, QByteArrayView record) {
                // The test comes before the first addCell, so a skipped record leaves no
                // half-filled row behind.
                if (isBlankRecord(record, A::layout()))
                    return; // an erased card is exported as nothing
                for (const SheetColumn& column : columns) {
                    // kSurnameAndName is -1, which is no index into the layout, so it must be
                    // caught before fieldBytes sees it. Another joined column would need its own
                    // negative number and its own branch here.
                    if (column.field != kSurnameAndName) {
                        table.addCell(field(record, column.field));
                        continue;
                    }
                    // The field is only a view into the record, so it is copied into a buffer that
                    // can grow.
                    name = field(record, A::Cognome).toByteArray();
                    const QByteArrayView first = field(record, A::Nome);
                    // The blank goes in only between two parts that both hold something: "X" and
                    // "Y" give "X Y", "X" alone gives "X", and two empty fields give an empty
                    // cell. visitorCardRows differs, as it joins with the blank in every case.
                    if (!name.isEmpty() && !first.isEmpty())
                        name += ' ';
                    name += first;
                    // An empty name still adds its cell; leaving it out would shift the cells
                    // after it by one column.
                    table.addCell(name);
                }
            },
            disk, progress))
        table.markIncomplete();
    return table;
}

} // namespace quarvenda
