#include "OverviewHelp.h"

namespace quarvenda {

const QString kOverviewHelpTitle = QStringLiteral("Uno sguardo a Quarvenda.");

QStringList overviewHelp() {
    return {
        QStringLiteral(
            "Quarvenda registra i Visitatori di una reception al loro arrivo e alla loro partenza: "
            "gli ospiti di un ufficio, di un albergo o di un residence, i partecipanti a convegni, "
            "riunioni e incontri di lavoro. Può essere usato da qualunque addetto all'accoglienza, "
            "senza particolari conoscenze informatiche."),
        QStringLiteral(
            "L'Archivio Anagrafico conserva i dati del personale e dei Visitatori abituali, che "
            "possono essere importati con un solo clic nelle schede delle visite, evitando di "
            "digitarli ogni volta."),
        QStringLiteral(
            "L'archivio dei Visitatori è anche una vera rubrica: controlla la validità della "
            "partita IVA, del codice fiscale, dell'IBAN e del numero di carta di credito, e un "
            "pulsante apre il programma di posta elettronica per scrivere al Visitatore."),
        QStringLiteral(
            "Per ogni Visitatore si possono annotare i dati anagrafici, la residenza, i recapiti "
            "telefonici, l'indirizzo e-mail, un documento di riconoscimento, i dati bancari e "
            "della "
            "carta di credito, i prodotti e servizi di interesse, le modalità di pagamento e le "
            "note."),
        QStringLiteral(
            "La scheda consente di seguire un acquisto rateale con la data della prossima scadenza "
            "e i giorni di preavviso; un elenco riepiloga tutte le rate in scadenza o già "
            "scadute."),
        QStringLiteral("A ogni scheda si possono abbinare una cartella in cui conservare documenti "
                       "senza limiti "
                       "di numero e tre file esterni con la loro descrizione."),
        QStringLiteral(
            "Le ricerche funzionano anche con una chiave parziale, in uno o più campi "
            "contemporaneamente; i risultati possono essere stampati, l'archivio può essere "
            "esportato in Microsoft Excel e ogni scheda può essere stampata."),
        QStringLiteral(
            "L'Archivio Visite registra, per ogni anno solare, la data, l'ora e l'operatore "
            "dell'ingresso e dell'uscita, i dati del Visitatore e del suo documento, il motivo "
            "della "
            "visita, la tessera consegnata e le note."),
        QStringLiteral(
            "La scheda della visita si stampa in due copie su un unico foglio A4; l'archivio "
            "dell'anno si esporta in Microsoft Excel, e appositi elenchi mostrano i Visitatori non "
            "ancora usciti, quelli entrati oggi e quelli usciti oggi."),
        QStringLiteral(
            "I grafici statistici mostrano le visite di ogni mese dell'anno, a torta o a barre "
            "tridimensionali, e possono essere stampati."),
        QStringLiteral(
            "I riepiloghi elencano le visite di un periodo qualsiasi, anche limitate a un solo "
            "motivo di visita, con il loro totale e la possibilità di stamparle."),
        QStringLiteral(
            "Tutti gli archivi si trovano nella cartella del programma: Quarvenda può quindi "
            "essere "
            "usato da una chiavetta USB oppure da una cartella condivisa in rete locale, così che "
            "più postazioni lavorino sugli stessi archivi."),
        QStringLiteral(
            "Ogni finestra è pensata per essere usata in modo semplice e immediato: i pulsanti "
            "mostrano una breve descrizione nella barra in basso e il tasto Invio porta da un "
            "campo "
            "al successivo."),
    };
}

} // namespace quarvenda
