#include "VisitSheet.h"

#include "TSchedaVisita.h"
#include "common/RecordFile.h"

#include <QFileInfo>

namespace quarvenda {

const QString kVisitExportFile = QStringLiteral("Registro_Visite.xls");

const Sheet& visitSheet() {
    static const Sheet sheet{"Registro Visite",
                             {{"Data ingresso", 180},
                              {"Ora ingresso", 180},
                              {"Operatore entrata", 250},
                              {"Cognome Visitatore", 250},
                              {"Nome Visitatore", 250},
                              {"Codice fiscale", 200, SheetColumn::Identifier},
                              {"Motivo della visita", 300},
                              {"Numero tessera", 200, SheetColumn::Identifier},
                              {"Tipo documento", 250},
                              {"Numero documento", 200, SheetColumn::Identifier},
                              {"Ente di rilascio", 250},
                              {"Cellulare", 180, SheetColumn::Identifier},
                              {"Note", 300},
                              {"Data uscita", 180},
                              {"Ora uscita", 180},
                              {"Operatore uscita", 250}}};
    return sheet;
}

TextTable readVisitTable(const QString& path, DiskSteps& disk, Progress* progress) {
    using F = TSchedaVisita;
    TextTable table(F::FieldCount);
    table.reserve(QFileInfo(path).size() / F::layout().size(), 160);
    try {
        if (!scanRecords(
                path, F::layout().size(),
                [&](qint64, QByteArrayView record) {
                    for (int f = 0; f < F::FieldCount; ++f)
                        table.addCell(fieldBytes(record, F::layout(), f));
                },
                disk, progress))
            table.markIncomplete();
    } catch (const IoError&) {
        // A file that cannot be opened gives an empty grid without a word.
    }
    return table;
}

} // namespace quarvenda
