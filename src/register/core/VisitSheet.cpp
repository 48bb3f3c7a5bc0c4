/*
 * Describes the visit register as a table and reads a year file into it. visitSheet holds one
 * description of the sixteen columns, with titles and widths for the sheet and a second set for
 * the grid. readVisitTable takes its columns from there, finds where each one's field stands in
 * the record, then scans the file and adds the cells row by row. Because the reader follows the
 * description, a column moved there moves in the table as well. A scan that stops early leaves a
 * table marked as incomplete.
 */
#include "VisitSheet.h"

#include "TSchedaVisita.h"
#include "common/RecordFile.h"

#include <algorithm>

namespace quarvenda {

const QString kVisitExportFile = QStringLiteral("Registro_Visite.xls");

// Built on the first call and returned by reference afterwards, so callers share one unchanging
// Sheet and may keep references into it, as readVisitTable does with the columns.
const Sheet& visitSheet() {
    using F = TSchedaVisita;
    // Each column names its record field through .field, so the order here need not be the
    // record's, though the two agree now. Designated initialisers must keep the order in which
    // SheetColumn declares its members; one left out, as .kind is for names and notes, takes its
    // default. Identifier marks the tax code and the card, document and phone numbers, which are
    // codes rather than amounts. Sheet and grid have their own heading and width because they can
    // differ: the phone is "Cellulare" at 180 in one and "Tel. cellulare" at 200 in the other.
    static const Sheet sheet{"Registro Visite",
                             {
                                 {.title = "Data ingresso",
                                  .width = 180,
                                  .kind = SheetColumn::Date,
                                  .field = F::DataEnt,
                                  .gridName = "colDataEnt",
                                  .gridHeader = "Data ingresso",
                                  .gridWidth = 120},
                                 {.title = "Ora ingresso",
                                  .width = 180,
                                  .kind = SheetColumn::Time,
                                  .field = F::OraEnt,
                                  .gridName = "colOraEnt",
                                  .gridHeader = "Ora ingresso",
                                  .gridWidth = 120},
                                 {.title = "Operatore entrata",
                                  .width = 250,
                                  .field = F::OperatoreEnt,
                                  .gridName = "colOperatoreEnt",
                                  .gridHeader = "Operatore entrata",
                                  .gridWidth = 250},
                                 {.title = "Cognome Visitatore",
                                  .width = 250,
                                  .field = F::Cognome,
                                  .gridName = "colCognome",
                                  .gridHeader = "Cognome Visitatore",
                                  .gridWidth = 250},
                                 {.title = "Nome Visitatore",
                                  .width = 250,
                                  .field = F::Nome,
                                  .gridName = "colNome",
                                  .gridHeader = "Nome Visitatore",
                                  .gridWidth = 250},
                                 {.title = "Codice fiscale",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = F::CodFisc,
                                  .gridName = "colCodFisc",
                                  .gridHeader = "Codice fiscale",
                                  .gridWidth = 150},
                                 {.title = "Motivo della visita",
                                  .width = 300,
                                  .field = F::Motivo,
                                  .gridName = "colMotivo",
                                  .gridHeader = "Motivo della visita",
                                  .gridWidth = 300},
                                 {.title = "Numero tessera",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = F::Tessera,
                                  .gridName = "colTessera",
                                  .gridHeader = "Numero tessera",
                                  .gridWidth = 200},
                                 {.title = "Tipo documento",
                                  .width = 250,
                                  .field = F::TipoDoc,
                                  .gridName = "colTipoDoc",
                                  .gridHeader = "Tipo documento",
                                  .gridWidth = 250},
                                 {.title = "Numero documento",
                                  .width = 200,
                                  .kind = SheetColumn::Identifier,
                                  .field = F::NumDoc,
                                  .gridName = "colNumDoc",
                                  .gridHeader = "Numero documento",
                                  .gridWidth = 200},
                                 {.title = "Ente di rilascio",
                                  .width = 250,
                                  .field = F::EnteRil,
                                  .gridName = "colEnteRil",
                                  .gridHeader = "Ente di rilascio",
                                  .gridWidth = 250},
                                 {.title = "Cellulare",
                                  .width = 180,
                                  .kind = SheetColumn::Identifier,
                                  .field = F::TelCel,
                                  .gridName = "colTelCel",
                                  .gridHeader = "Tel. cellulare",
                                  .gridWidth = 200},
                                 {.title = "Note",
                                  .width = 300,
                                  .field = F::Note,
                                  .gridName = "colNote",
                                  .gridHeader = "Note",
                                  .gridWidth = 300},
                                 {.title = "Data uscita",
                                  .width = 180,
                                  .kind = SheetColumn::Date,
                                  .field = F::DataUsc,
                                  .gridName = "colDataUsc",
                                  .gridHeader = "Data uscita",
                                  .gridWidth = 120},
                                 {.title = "Ora uscita",
                                  .width = 180,
                                  .kind = SheetColumn::Time,
                                  .field = F::OraUsc,
                                  .gridName = "colOraUsc",
                                  .gridHeader = "Ora uscita",
                                  .gridWidth = 120},
                                 {.title = "Operatore uscita",
                                  .width = 250,
                                  .field = F::OperatoreUsc,
                                  .gridName = "colOperatoreEsc",
                                  .gridHeader = "Operatore uscita",
                                  .gridWidth = 250},
                             }};
    return sheet;
}

TextTable readVisitTable(const QString& path, DiskSteps& disk, Progress* progress) {
    using F = TSchedaVisita;
    const std::vector<SheetColumn>& columns = visitSheet().columns;
    // The column count settles where one row ends and the next begins, as addCell is told neither
    // row nor column.
    TextTable table(int(columns.size()));
    // Estimates the rows from the file size: 7920000 bytes at 792 each give 10000. A negative size
    // is raised to 0 so that it cannot become a negative row count, and an incomplete record at
    // the end is dropped by the division. This only reserves room; the cells come from the scan.
    table.reserve(std::max<qint64>(disk.plainFileSize(path), 0) / F::layout().size(), 160);
    // Where each column's field stands, looked up once rather than per cell.
    std::vector<std::pair<int, int>> places;
    // Pairs offset and capacity in column order, which the scan relies on. OraEnt, for example,
    // begins 11 bytes into the record, after DataEnt's count byte and 10 characters, and has a
    // capacity of 5.
    for (const SheetColumn& column : columns)
        places.emplace_back(F::layout().offset(column.field), F::layout().capacity(column.field));
    // When the scan returns false, the cells added so far stay in the table, and markIncomplete
    // lets the caller know that visits may be lacking.
    if (!scanRecordsIfOpen(
            path, F::layout().size(),
            [&](qint64, QByteArrayView record) {
                // Adds one cell per column for every record, empty fields included; leaving one
                // out would shift the cells after it into the wrong columns.
                for (const auto& [offset, capacity] : places)
                    table.addCell(countedBytes(record.data() + offset, capacity));
            },
            disk, progress))
        table.markIncomplete();
    return table;
}

} // namespace quarvenda
