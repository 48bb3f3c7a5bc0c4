/*
 * Supplies the operator's guide to the visit register, as a title and a list of paragraphs that
 * TfrmRegistro hands to openHelp. The text follows the order of the work: entering a visit,
 * recording the exit, searching and browsing, printing and export, then the charts. It names
 * buttons by their captions, such as Nuovo, Salva and Trova, so a caption changed in the form has
 * to be changed here too.
 */
#include "RegisterHelp.h"

namespace quarvenda {

// A const at namespace scope is private to its source file by default; the extern declaration in
// the included header is what lets other files link to this one.
const QString kRegisterHelpTitle = QStringLiteral("Archivio Visite.");

// Each list entry is one paragraph. The compiler joins the literals inside an entry without adding
// anything between them, so each piece but the last must end with its own space, and a comma after
// a piece would break the paragraph in two.
QStringList registerHelp() {
    return {
        QStringLiteral(
            "L'Archivio Visite registra gli ingressi e le uscite dei Visitatori. Per ogni visita "
            "si annotano la data e l'ora d'ingresso, l'operatore che l'ha registrata, il cognome, "
            "il nome e il codice fiscale del Visitatore, il motivo della visita, il numero della "
            "tessera consegnata, il documento di riconoscimento, il cellulare e le note; "
            "all'uscita "
            "la data, l'ora e l'operatore. Le visite di ogni anno solare sono conservate in un "
            "archivio distinto."),
        QStringLiteral(
            "Per registrare una nuova visita si sceglie l'anno solare e si preme Apri; nella "
            "finestra di lavoro si fa clic su Nuovo, si compilano i campi che interessano e si "
            "preme Salva. La data e l'ora d'ingresso, il cognome e il nome del Visitatore sono "
            "obbligatori. I dati anagrafici del Visitatore e degli operatori addetti all'ingresso "
            "e "
            "all'uscita possono essere importati dall'Archivio Anagrafico con i pulsanti a forma "
            "di "
            "freccia posti accanto ai campi."),
        QStringLiteral(
            "Quando il Visitatore lascia la struttura, si richiama la sua scheda dall'elenco dei "
            "Visitatori non ancora usciti con un doppio clic, si indicano la data e l'ora "
            "d'uscita, servendosi anche degli appositi pulsanti, e si preme Salva."),
        QStringLiteral(
            "Il pulsante Trova consente di cercare le visite indicando una o più parole "
            "consecutive in uno o più campi di ricerca contemporaneamente; una scheda trovata si "
            "richiama con un doppio clic. Le frecce di scorrimento mostrano la scheda precedente o "
            "quella successiva, oppure la prima o l'ultima dell'archivio."),
        QStringLiteral(
            "La scheda corrente può essere stampata in due copie su un unico foglio A4, l'intero "
            "archivio dell'anno può essere esportato in un file di Microsoft Excel, e appositi "
            "pulsanti mostrano gli elenchi dei Visitatori non ancora usciti, di quelli entrati "
            "oggi "
            "e di quelli usciti oggi, che possono essere stampati."),
        QStringLiteral(
            "Dalla finestra di scelta dell'anno si accede anche ai grafici statistici delle visite "
            "mensili, che mostrano il numero delle visite di ciascun mese dell'anno scelto."),
    };
}

} // namespace quarvenda
