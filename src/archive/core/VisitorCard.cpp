/*
 * Turns the texts of the archive form into strings ready for use outside it: the titled rows of
 * the printed card and the mail link. Both functions trim what they are given and touch neither
 * the archive nor the form.
 */
#include "VisitorCard.h"

#include "common/Text.h"

#include <QUrl>

namespace quarvenda {

std::array<CardRow, 24> visitorCardRows(const VisitorTexts& texts) {
    using A = TSchedaAnagrafica;
    // Trimming happens before the joining, so the blanks and labels between two values stay in the
    // row even when a value is empty.
    auto t = [&](A::Field f) { return trimText(texts[f]); };
    const QString sp = QStringLiteral(" ");
    // An entry taken out would still compile and leave an empty row at the end, so the 24 must
    // change with the list.
    return {{
        {"Cognome e nome:", t(A::Cognome) + sp + t(A::Nome)},
        {"Data di nascita:", t(A::DataNasc)},
        {"Comune di nascita:", t(A::ComuneNasc) + sp + t(A::ProvNasc)},
        {"Sesso:", t(A::Sesso) + "  Stato civile: " + t(A::Stato)},
        {"Recapito preferenziale:", t(A::Recapito)},
        {"Indirizzo di residenza:", t(A::Indirizzo)},
        {"Comune di residenza:", t(A::ComuneRes) + sp + t(A::ProvRes)},
        {"Professione:", t(A::Professione)},
        {"Tel. casa:", t(A::TelCasa)},
        {"Tel. ufficio:", t(A::TelUff)},
        {"Tel. cellulare:", t(A::TelCel)},
        {"Fax:", t(A::Fax)},
        {"E-mail:", t(A::Email)},
        {"Codice fiscale:", t(A::CodFisc)},
        {"Partita IVA:", t(A::Iva)},
        {"Carta di credito:", "N. " + t(A::Carta) + "  Scadenza: " + t(A::ScadeCarta)},
        {"IBAN:", t(A::Iban) + "  -  Intestatario C/C: " + t(A::Intestatario)},
        {"Estremi documento:",
         "Tipo: " + t(A::TipoDoc) + "  N. " + t(A::NumDoc) + "  Scadenza: " + t(A::DataSca)},
        {"Codice Cliente:", t(A::Codice)},
        {"Categoria:", t(A::Categoria) + "  Zona: " + t(A::Zona)},
        {"Prodotti e servizi di interesse:", t(A::Prodotti)},
        {"Acquisto rateale", t(A::Acquisto) + QStringLiteral("  Importo rata: € ") + t(A::Rata)},
        {"Totale:", QStringLiteral("Importo: € ") + t(A::Totale) +
                        "  Decorrenza: " + t(A::Decorrenza) + "  Scadenza: " + t(A::Scadenza)},
        {"Note:", t(A::Note)},
    }};
}

// A text like "x?cc=y" becomes "mailto:x%3Fcc%3Dy"; a blank one gives just "mailto:".
QString mailtoAddress(const QString& email) {
    // Everything but what an address is made of is percent-encoded, so that
    // no "?", "&", "#" or "%" can start a header or an attachment.
    return QStringLiteral("mailto:") +
           QString::fromLatin1(QUrl::toPercentEncoding(trimText(email), "@.-_+"));
}

} // namespace quarvenda
