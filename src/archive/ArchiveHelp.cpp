/*
 * Holds the Italian help text of the visitor archive form as a title and a list of seven
 * paragraphs. TfrmAnagrafica hands both to openHelp when cmdGuida is clicked. Nothing is kept
 * between calls: the title is a constant and the list is built anew each time. The paragraphs go
 * from the purpose of the archive, through the data a card holds, to the work done with the
 * buttons, and the list keeps that order.
 */
#include "ArchiveHelp.h"

namespace quarvenda {

// A const at namespace scope is private to its source file by default in C++. The extern
// declaration in ArchiveHelp.h makes this one visible elsewhere, so the include above must stay.
// Do not read it while another file's static objects are being built: the language fixes no order
// of initialisation between source files, and it might still be empty.
const QString kArchiveHelpTitle = QStringLiteral("Archivio Anagrafico.");

// The caller gets a list of its own and may change it without touching later calls. QStringLiteral
// keeps the characters in the program's static data, so building the list copies no text.
QStringList archiveHelp() {
    // Each QStringLiteral is one paragraph, whatever the number of quoted pieces inside it, since
    // the compiler joins neighbouring pieces with nothing between them. A piece that ends between
    // two words must therefore keep its closing space: without it, "completa " and "rubrica" would
    // run together. The comma after the closing bracket is what starts a new paragraph. The text
    // names buttons by their captions, such as Nuovo, Salva, Trova and Allega file, so a caption
    // changed in kTools of TfrmAnagrafica.cpp has to be changed here as well. The accented letters
    // need the file to be saved and compiled as UTF-8.
    return {
        QStringLiteral(
            "L'Archivio Anagrafico è utile per la compilazione veloce delle schede delle visite "
            "grazie alla possibilità di importare i dati, ma può essere usato anche come una "
            "completa "
            "rubrica elettronica dotata di funzioni avanzate quali l'invio di e-mail al "
            "Visitatore, "
            "il controllo della validità del codice fiscale, della partita IVA, del numero di "
            "carta "
            "di credito e del codice IBAN. Questo ambiente può inoltre essere usato per salvare i "
            "dati del personale addetto alla registrazione degli ingressi e delle uscite sempre al "
            "fine di velocizzare la compilazione delle schede delle visite."),
        QStringLiteral(
            "Nell'Archivio Anagrafico è possibile annotare il codice identificativo del Visitatore "
            "o "
            "Cliente, la categoria, l'indirizzo di residenza, la zona di appartenenza, i recapiti "
            "telefonici di casa, ufficio, cellulare e fax, l'indirizzo e-mail, il recapito "
            "preferenziale dove il Visitatore desidera essere contattato, il codice fiscale, il "
            "numero di partita IVA, gli estremi di un documento di riconoscimento, il numero di "
            "carta "
            "di credito con relativa data di scadenza, l'IBAN bancario, i prodotti e servizi di "
            "interesse nonché le modalità di pagamento. Il campo Note può essere sfruttato per "
            "memorizzare ulteriori informazioni di qualsiasi genere relative al Visitatore."),
        QStringLiteral(
            "La scheda del Visitatore consente, inoltre, di registrare i dati relativi ad un "
            "eventuale acquisto rateale indicando la data in cui deve essere pagata la prossima "
            "rata "
            "per poter avvisare il Cliente all'approssimarsi della scadenza. Si può tenere traccia "
            "dell'importo totale dovuto e dell'ammontare della singola rata, nonché specificare il "
            "tipo di frazionamento che è stato applicato, la data di decorrenza dei pagamenti e "
            "con "
            "quanti giorni di anticipo si desidera essere avvisati. Con un solo clic si potrà "
            "visualizzare e stampare l'elenco di tutte le rate in scadenza o già scadute."),
        QStringLiteral(
            "E' possibile abbinare una cartella a ciascuna scheda in cui conservare un numero "
            "illimitato di documenti riferiti al Visitatore. Esiste anche la funzione Allega file "
            "che "
            "consente di associare alla scheda tre file esterni descrivendone il contenuto in "
            "apposite caselle."),
        QStringLiteral(
            "Per inserire una nuova scheda, è sufficiente fare clic sul pulsante Nuovo, compilare "
            "i "
            "campi di testo che interessano e premere Salva. Si tenga presente che alcuni campi "
            "sono "
            "a compilazione obbligatoria. Per aggiornare una scheda esistente, bisogna richiamarla "
            "nella finestra di lavoro, apportare le modifiche e premere Salva. Una scheda già "
            "registrata può essere richiamata utilizzando la funzione di ricerca o le frecce di "
            "scorrimento, le quali consentono di visualizzare il record precedente o quello "
            "successivo, oppure di posizionarsi in testa o in coda all'archivio."),
        QStringLiteral(
            "Appositi pulsanti consentono di controllare la validità del codice fiscale del "
            "Visitatore, del numero di carta di credito, dell'IBAN bancario e del numero di "
            "partita "
            "IVA. Se il numero di partita IVA è esatto, il software indicherà quale Ufficio "
            "provinciale lo ha rilasciato. Il campo E-mail è affiancato da un pulsante che "
            "permette "
            "di lanciare l'applicazione presente sul proprio computer per la gestione della posta "
            "elettronica compilando in automatico la casella dell'indirizzo del destinatario."),
        QStringLiteral(
            "Il pulsante Trova consente di effettuare ricerche avanzate in archivio funzionanti "
            "anche "
            "con chiave parziale, ossia indicando una o più parole consecutive contenute nei campi "
            "di "
            "testo. Per ogni ricerca è possibile utilizzare uno o più filtri contemporaneamente. "
            "Ciò "
            "consente, ad esempio, di ottenere l'elenco di tutti i Visitatori a cui sono state "
            "abbinate determinate note oppure dei Visitatori che sono interessati ad un certo "
            "prodotto o servizio. I risultati di ciascuna ricerca possono essere stampati. "
            "L'intero "
            "archivio dei Visitatori è esportabile in Excel, mentre la singola scheda anagrafica "
            "può "
            "essere stampata su carta."),
    };
}

} // namespace quarvenda
