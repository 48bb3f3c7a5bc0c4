#include "VisitorSheet.h"

#include "TSchedaAnagrafica.h"
#include "common/RecordFile.h"

#include <QFileInfo>

namespace quarvenda {

namespace {

using A = TSchedaAnagrafica;

// The fields of columns 2 to 25, in column order.
constexpr A::Field kExported[] = {
    A::CodFisc,      A::DataNasc,  A::ComuneNasc, A::Iva,       A::Indirizzo,   A::ComuneRes,
    A::Recapito,     A::TelCasa,   A::TelCel,     A::Email,     A::Professione, A::Iban,
    A::Intestatario, A::Pagamento, A::Prodotti,   A::TipoDoc,   A::NumDoc,      A::EnteRil,
    A::DataRil,      A::DataSca,   A::Codice,     A::Categoria, A::Zona,        A::Note,
};

} // namespace

const QString kVisitorExportFile = QStringLiteral("Visitatori.xls");

const Sheet& visitorSheet() {
    static const Sheet sheet{"Anagrafica Visitatori",
                             {{"Cognome e nome Visitatore", 250},
                              {"Codice fiscale", 200, SheetColumn::Identifier},
                              {"Data di nascita", 200},
                              {"Comune di nascita", 250},
                              {"Partita IVA", 200, SheetColumn::Identifier},
                              {"Indirizzo di residenza", 250},
                              {"Città di residenza", 250},
                              {"Recapito preferenziale", 250, SheetColumn::Identifier},
                              {"Tel. casa", 200, SheetColumn::Identifier},
                              {"Tel. cellulare", 200, SheetColumn::Identifier},
                              {"E-mail", 250},
                              {"Professione", 250},
                              {"IBAN", 300, SheetColumn::Identifier},
                              {"Intestatario C/C", 250},
                              {"Modalità di pagamento", 250},
                              {"Prodotti e servizi di interesse", 300},
                              {"Tipo documento", 250},
                              {"Numero documento", 250, SheetColumn::Identifier},
                              {"Ente di rilascio", 250},
                              {"Data di rilascio", 200},
                              {"Data di scadenza", 200},
                              {"Codice Cliente", 250, SheetColumn::Identifier},
                              {"Categoria", 250},
                              {"Zona di appartenenza", 250},
                              {"Note", 300}}};
    return sheet;
}

TextTable readVisitorTable(const QString& path, DiskSteps& disk, Progress* progress) {
    TextTable table(1 + int(std::size(kExported)));
    table.reserve(QFileInfo(path).size() / A::layout().size(), 160);
    auto field = [](QByteArrayView record, int f) { return fieldBytes(record, A::layout(), f); };
    try {
        QByteArray name;
        if (!scanRecords(
                path, A::layout().size(),
                [&](qint64, QByteArrayView record) {
                    name = field(record, A::Cognome).toByteArray();
                    const QByteArrayView first = field(record, A::Nome);
                    if (!name.isEmpty() && !first.isEmpty())
                        name += ' ';
                    name += first;
                    table.addCell(name);
                    for (A::Field f : kExported)
                        table.addCell(field(record, f));
                },
                disk, progress))
            table.markIncomplete();
    } catch (const IoError&) {
        // A file that cannot be opened gives an empty grid without a word.
    }
    return table;
}

} // namespace quarvenda
