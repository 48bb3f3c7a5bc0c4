/*
 * Turns an entry into what the check window shows and does next. Each verdict function cleans the
 * entry, warns and keeps the window open when it is empty or of the wrong length, then asks the
 * checks whether the number holds and lets the window close on either answer. Three helpers fix
 * that pairing of message kind and closing; cartaVerdict can also close without a message.
 */
#include "Verdicts.h"

#include "Checks.h"
#include "common/Text.h"

namespace quarvenda {

namespace {

// For an entry that cannot be judged yet, so the user can go on typing.
Verdict stay(const QString& warning) {
    return {Message::typed(MessageKind::Warning, warning), false};
}
Verdict valid(const QString& text) {
    return {Message::typed(MessageKind::Information, text), true};
}
// Same warning kind as stay(), but final: the window closes after it.
Verdict wrong(const QString& text) {
    return {Message::typed(MessageKind::Warning, text), true};
}

} // namespace

// upperAZ comes first because CheckCF refuses small letters.
Verdict codFiscVerdict(const QString& entry) {
    const QString t = upperAZ(entry);
    if (characterCount(t) != 16)
        return stay(QStringLiteral(
            "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici."));
    if (CheckCF(t))
        return valid(QStringLiteral("Il codice fiscale digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: il codice fiscale digitato è ERRATO."));
}

Verdict partitaIvaVerdict(const QString& entry) {
    const QString t = upperAZ(entry);
    if (characterCount(t) != 11)
        return stay(QStringLiteral(
            "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici."));
    if (!CheckPIVA(t))
        return wrong(QStringLiteral(
            "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\nNon è quindi "
            "possibile fornire informazioni relative all'Ufficio IVA che lo ha rilasciato."));
    // Characters 8 to 10 name the office: 12345678903 passes the check and gives "890", which is
    // not in the table, so the substitute text is used.
    QString office = officeName(entry.mid(7, 3));
    // An office missing from the table must not leave a hole in the sentence.
    if (office.isEmpty())
        office = QStringLiteral("(ufficio non censito)");
    return valid(QStringLiteral("Il numero di partita IVA digitato risulta VALIDO.\r\n\r\nE' stato "
                                "rilasciato dall'Ufficio IVA del Comune di ") +
                 office + u'.');
}

Verdict cartaVerdict(const QString& entry) {
    const QString trimmed = trimText(entry);
    if (trimmed.isEmpty())
        return stay(QStringLiteral("Attenzione: immettere il numero di carta di credito prima di "
                                   "premere il pulsante di controllo."));
    const Verdict wrongNumber = wrong(QStringLiteral(
        "Attenzione: il numero digitato risulta ERRATO!\r\n\r\nNon è quindi possibile fornire "
        "informazioni relative al tipo di carta di credito."));
    QString family;
    // CheckCarta gives the first digit minus 2, so a leading 4 leads to case 2. Failed checks and
    // first digits outside 3 to 6 share the default: a number beginning with 7 gives 5 and lands
    // there too.
    switch (CheckCarta(entry)) {
    case 1:
        family = family3x(trimmed);
        if (family.isEmpty())
            return {std::nullopt, true};
        break;
    case 2:
        family = QStringLiteral("Visa");
        break;
    case 3:
        family = QStringLiteral("MasterCard");
        break;
    case 4:
        family = QStringLiteral("Discover");
        break;
    default:
        return wrongNumber;
    }
    return valid(QStringLiteral("Il numero di carta di credito ") + trimmed +
                 QStringLiteral(" risulta valido.\r\n\r\nLa carta di credito è del tipo ") +
                 family + u'.');
}

// 27 is the length of an Italian IBAN; an entry of another length stops here, before the remainder
// is worked out.
Verdict ibanVerdict(const QString& entry) {
    const QString t = trimText(entry);
    if (characterCount(t) != 27)
        return stay(QStringLiteral(
            "Attenzione: l'IBAN deve essere composto da 27 caratteri alfanumerici."));
    if (CheckIBAN(t))
        return valid(QStringLiteral("L'IBAN digitato è VALIDO."));
    return wrong(QStringLiteral("Attenzione: l'IBAN digitato è ERRATO!"));
}

} // namespace quarvenda
