/*
 * Does the arithmetic behind tax codes, VAT numbers, payment cards and IBANs, and looks up the VAT
 * office and the 3x card family. The functions share just constant tables and keep no state, so
 * they can be called in any order. CheckCF and CheckPIVA test the length first, CheckCarta skips
 * what is not a digit, and CheckIBAN relies on CalculateDigits, which spells letters as numbers
 * through ChangeAlpha.
 */
#include "Checks.h"

#include "common/Text.h"

#include <QList>

#include <array>

namespace quarvenda {

namespace {

// Odd-position values of the official rule for "0".."9" and "A".."Z"; the
// signs between "9" and "A" count 0.
constexpr std::array<int, 10> kOddDigits{1, 0, 5, 7, 9, 13, 15, 17, 19, 21};
constexpr std::array<int, 26> kOddLetters{1,  0,  5, 7, 9, 13, 15, 17, 19, 21, 2,  4,  18,
                                          20, 11, 3, 6, 8, 12, 14, 16, 10, 22, 25, 24, 23};

// Weight of one character in the tax code sum. Even positions take the plain value, odd ones the
// table: "M" counts 12 at an even position and 18 at an odd one. Small letters would fall through
// to 0, so CheckCF turns them away first.
int cfValue(QChar c, bool oddPosition) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return oddPosition ? kOddDigits[u - u'0'] : u - u'0';
    if (u >= u'A' && u <= u'Z')
        return oddPosition ? kOddLetters[u - u'A'] : u - u'A';
    return 0;
}

// ASCII digits alone pass, unlike QChar::isDigit, because the callers subtract u'0' or parse the
// text as a number.
bool isDigit(QChar c) {
    return c >= u'0' && c <= u'9';
}

struct Office {
    const char* code;
    const char* name;
};

constexpr Office kOffices[] = {
    {"001", "Torino"},
    {"002", "Vercelli"},
    {"003", "Novara"},
    {"004", "Cuneo"},
    {"005", "Asti"},
    {"006", "Alessandria"},
    {"007", "Aosta"},
    {"008", "Imperia"},
    {"009", "Savona"},
    {"010", "Genova 1"},
    {"011", "La Spezia"},
    {"012", "Varese"},
    {"013", "Como"},
    {"014", "Sondrio"},
    {"015", "Milano 1"},
    {"016", "Bergamo"},
    {"017", "Brescia 1"},
    {"018", "Pavia"},
    {"019", "Cremona"},
    {"020", "Mantova"},
    {"021", "Bolzano"},
    {"022", "Trento"},
    {"023", "Verona"},
    {"024", "Vicenza"},
    {"025", "Belluno"},
    {"026", "Treviso"},
    {"027", "Venezia"},
    {"028", "Padova"},
    {"029", "Rovigo"},
    {"030", "Udine"},
    {"031", "Gorizia"},
    {"032", "Trieste"},
    {"033", "Piacenza"},
    {"034", "Parma"},
    {"035", "Reggio Emilia"},
    {"036", "Modena"},
    {"037", "Bologna 1"},
    {"038", "Ferrara"},
    {"039", "Ravenna"},
    {"040", "Forlì"},
    {"041", "Pesaro"},
    {"042", "Ancona"},
    {"043", "Macerata"},
    {"044", "Ascoli Piceno"},
    {"045", "Massa Carrara"},
    {"046", "Lucca"},
    {"047", "Pistoia"},
    {"048", "Firenze 1"},
    {"049", "Livorno"},
    {"050", "Pisa"},
    {"051", "Arezzo"},
    {"052", "Siena"},
    {"053", "Grosseto"},
    {"054", "Perugia"},
    {"055", "Terni"},
    {"056", "Viterbo"},
    {"057", "Rieti"},
    {"058", "Roma 1"},
    {"059", "Latina"},
    {"060", "Frosinone"},
    {"061", "Caserta"},
    {"062", "Benevento"},
    {"063", "Napoli 1"},
    {"064", "Avellino"},
    {"065", "Salerno"},
    {"066", "Aquila"},
    {"067", "Teramo"},
    {"068", "Pescara"},
    {"069", "Chieti"},
    {"070", "Campobasso"},
    {"071", "Foggia"},
    {"072", "Bari"},
    {"073", "Taranto"},
    {"074", "Brindisi"},
    {"075", "Lecce"},
    {"076", "Potenza"},
    {"077", "Matera"},
    {"078", "Cosenza"},
    {"079", "Catanzaro"},
    {"080", "Reggio Calabria"},
    {"081", "Trapani"},
    {"082", "Palermo"},
    {"083", "Messina"},
    {"084", "Agrigento"},
    {"085", "Caltanissetta"},
    {"086", "Enna"},
    {"087", "Catania"},
    {"088", "Ragusa"},
    {"089", "Siracusa"},
    {"090", "Sassari"},
    {"091", "Nuoro"},
    {"092", "Cagliari"},
    {"093", "Pordenone"},
    {"094", "Isernia"},
    {"095", "Oristano"},
    {"096", "Monza (Milano 2)"},
    {"097", "Prato (Firenze 2)"},
    {"098", "Brescia 2"},
    {"099", "Chiavari (Genova 2)"},
    {"100", "Roma 2"},
    {"101", "Bologna 2"},
    {"102", "Napoli 2"},
    {"120", "Bologna 2"},
    {"121", "Napoli 2"},
};
static_assert(std::size(kOffices) == 104);

} // namespace

bool CheckCF(const QString& code) {
    // A character beyond U+FFFF is one character, and never a valid one.
    if (characterCount(code) != 16)
        return false;
    int sum = 0;
    // p counts from 1, so the first character is an odd one. A sum of 115 leaves 11 on division by
    // 26, which asks for "L" as the sixteenth character.
    for (int p = 1; p <= 15; ++p) {
        const QChar c = code.at(p - 1);
        if (c < u'0' || c > u'Z')
            return false;
        sum += cfValue(c, p % 2 == 1);
    }
    return code.at(15) == QChar(u'A' + sum % 26);
}

bool CheckPIVA(const QString& number) {
    if (characterCount(number) != 11)
        return false;
    for (QChar c : number)
        if (!isDigit(c))
            return false;
    int sum = 0;
    // For 1234567890 the odd positions give 1 + 3 + 5 + 7 + 9 = 25 and the even ones, doubled with
    // their digits added, 4 + 8 + 3 + 7 + 0 = 22. The sum of 47 needs 3 as the eleventh digit.
    for (int p = 1; p <= 10; ++p) {
        const int d = number.at(p - 1).unicode() - u'0';
        if (p % 2 == 1) {
            sum += d;
        } else {
            const int twice = 2 * d;
            sum += twice / 10 + twice % 10;
        }
    }
    return number.at(10).unicode() - u'0' == (10 - sum % 10) % 10;
}

// The match is on the exact text, so leading zeros count: "1" does not find "001". Names go
// through fromUtf8 for the accent in "Forlì".
QString officeName(const QString& code) {
    for (const Office& o : kOffices)
        if (code == QLatin1String(o.code))
            return QString::fromUtf8(o.name);
    return QString();
}

int CheckCarta(const QString& number) {
    QList<int> digits;
    // The first 20 characters, a character beyond U+FFFF counted once.
    const QList<uint> characters = QStringView(number).toUcs4();
    for (const uint c : characters.first(std::min<qsizetype>(20, characters.size())))
        if (c >= U'0' && c <= U'9')
            digits.append(int(c - U'0'));
    const qsizetype n = digits.size();
    if (n == 0)
        return 0;
    int sum = 0;
    for (qsizetype p = 1; p < n; ++p) {
        int d = digits[p - 1];
        // Parity is counted from the right, so the digit next to the check digit is doubled
        // whatever the length. In 4111111111111111 the leading 4 becomes 8 and the sum is 29, so
        // the last digit must be 1 and the result is 4 - 2 = 2.
        if ((n - p) % 2 == 1) {
            d *= 2;
            if (d > 9)
                d -= 9;
        }
        sum += d;
    }
    if (digits.last() != (10 - sum % 10) % 10)
        return 0;
    return digits.first() - 2;
}

QString family3x(const QString& entry) {
    const QString prefix = entry.left(2);
    if (prefix == u"30" || prefix == u"36" || prefix == u"38")
        return QStringLiteral("Diner's Club / Carte Blanche");
    if (prefix == u"34" || prefix == u"37")
        return QStringLiteral("American Express");
    if (prefix == u"31" || prefix == u"33" || prefix == u"35")
        return QStringLiteral("JCB");
    return QString();
}

// Writes "A" as 10 up to "Z" as 35, two digits for one letter, hence the doubled reserve. Other
// characters pass unchanged and are left to CalculateDigits to refuse.
QString ChangeAlpha(const QString& text) {
    QString out;
    out.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c >= u'A' && c <= u'Z')
            out += QString::number(c.unicode() - u'A' + 10);
        else
            out += c;
    }
    return out;
}

// Remainder of the rearranged IBAN on division by 97, from 0 to 96. Empty text, or a character
// that is neither a plain letter nor a digit, gives 0, which CheckIBAN takes as a failure.
int CalculateDigits(const QString& iban) {
    QString s;
    for (QChar c : iban)
        s += (c >= u'a' && c <= u'z') ? QChar(c.unicode() - 32) : c;
    const qsizetype at = s.indexOf(QLatin1String("IBAN"));
    if (at >= 0)
        s.remove(at, 4);
    s = ChangeAlpha(s.mid(4) + s.left(4));

    // Nine digits at a time, so the running number always fits easily.
    QString r;
    int m = 0;
    qsizetype i = 0;
    qsizetype k = 9;
    while (i < s.size()) {
        r += s.mid(i, k);
        for (QChar c : r)
            if (!isDigit(c))
                return 0;
        m = int(r.toLongLong() % 97);
        r = QString::number(m);
        // i moves by the length just used, before k is worked out anew: a remainder of 42 leaves
        // room for 7 more digits, a remainder of 5 for 8.
        i += k;
        k = 9 - r.size();
    }
    return m;
}

bool CheckIBAN(const QString& iban) {
    QString compact = iban;
    compact.remove(u' ');
    return CalculateDigits(compact) == 1;
}

} // namespace quarvenda
