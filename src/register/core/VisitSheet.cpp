#include "VisitSheet.h"

#include "TSchedaVisita.h"
#include "common/RecordFile.h"

namespace quarvenda {

const QString kVisitExportFile = QStringLiteral("Registro_Visite.xls");

const Sheet& visitSheet() {
    static const Sheet sheet{"Registro Visite",
                             {{"Data ingresso", 180},
                              {"Ora ingresso", 180},
                              {"Operatore entrata", 250},
                              {"Cognome Visitatore", 250},
                              {"Nome Visitatore", 250},
                              {"Codice fiscale", 200},
                              {"Motivo della visita", 300},
                              {"Numero tessera", 200},
                              {"Tipo documento", 250},
                              {"Numero documento", 200},
                              {"Ente di rilascio", 250},
                              {"Cellulare", 180},
                              {"Note", 300},
                              {"Data uscita", 180},
                              {"Ora uscita", 180},
                              {"Operatore uscita", 250}}};
    return sheet;
}

TextTable readVisitTable(const QString& path) {
    using F = TSchedaVisita;
    TextTable table(F::FieldCount);
    try {
        RecordFile file(path, F::layout().size());
        table.reserve(file.count(), 160);
        file.forEach([&](qint64, QByteArrayView record) {
            for (int f = 0; f < F::FieldCount; ++f)
                table.addCell(
                    countedBytes(record.data() + F::layout().offset(f), F::layout().capacity(f)));
        });
        file.close();
    } catch (const IoError&) {
        // The grid shows what was read before the failure, and says nothing.
    }
    return table;
}

} // namespace quarvenda
