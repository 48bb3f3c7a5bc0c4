/*
 * Checks a typed password against the value in the settings file and makes the hashed value for a
 * new one. checkStoredPassword reads the value and checkPassword picks the form by its first two
 * characters: "00" goes to checkHashed, the rest to the older scramble. A password must go through
 * normalisePassword before it is hashed or compared, or the same one would give different results.
 * hashedPassword and checkHashed share one fixed layout, so a change to either must be matched in
 * the other.
 */
#include "AccessPassword.h"
#include "AppTexts.h"
#include "common/Log.h"

#include "TCrypt.h"
#include "common/Cp1252.h"
#include "common/RecordFile.h"
#include "common/Text.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

namespace quarvenda {

const QString kAccessSection = QStringLiteral("Accesso");
const QString kAccessKey = QStringLiteral("Valore");

namespace {

const QString kHashMark = QStringLiteral("0001");
constexpr int kSaltBytes = 16;
constexpr int kKeyBytes = 32;

// What the hash is taken of: every character Windows-1252 holds ("€" among
// them) is one byte; the others never reach a stored form.
QByteArray passwordBytes(const QString& text) {
    return toCp1252(text);
}

// Same time whatever the first difference, so that no timing tells how much matched.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

std::optional<QByteArray> hexBytes(QStringView hex) {
    // fromHex skips characters that are not hexadecimal, so the bytes are turned back into digits
    // and compared; a stray character or a lower-case digit gives nullopt.
    const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
    if (bytes.size() * 2 != hex.size() || bytes.toHex().toUpper() != hex.toLatin1())
        return std::nullopt;
    return bytes;
}

PasswordCheck checkHashed(const QString& stored, const QString& normalised) {
    // "0001", 8 digits of iterations, the salt, the key.
    if (stored.size() != 4 + 8 + 2 * kSaltBytes + 2 * kKeyBytes)
        return PasswordCheck::Unreadable;
    bool ok = false;
    // 100000 iterations are stored as "000186A0"; a count too large for an int leaves ok false.
    const int iterations = QStringView(stored).mid(4, 8).toInt(&ok, 16);
    const auto salt = hexBytes(QStringView(stored).mid(12, 2 * kSaltBytes));
    const auto key = hexBytes(QStringView(stored).mid(12 + 2 * kSaltBytes));
    // A count outside what this program writes would only make the login
    // hang (a tampered or damaged file): such a value is unreadable.
    if (!ok || iterations < kMinHashIterations || iterations > kMaxHashIterations || !salt || !key)
        return PasswordCheck::Unreadable;
    return sameBytes(pbkdf2Sha256(passwordBytes(normalised), *salt, iterations, kKeyBytes), *key)
               ? PasswordCheck::Match
               : PasswordCheck::NoMatch;
}

} // namespace

QString normalisePassword(const QString& typed) {
    return trimText(upperAZ(typed));
}

QByteArray pbkdf2Sha256(const QByteArray& password, const QByteArray& salt, int iterations,
                        int length) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    QByteArray out;
    // Each block adds 32 bytes and out is cut at the end: a 32-byte key takes one block, a length
    // of 40 would take two. Block numbers start at 1 and go in high byte first, as PBKDF2 lays
    // down.
    for (quint32 block = 1; out.size() < length; ++block) {
        mac.reset();
        mac.addData(salt);
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        // The first round is already in u and t, so iterations - 1 remain; each hashes the
        // previous result and is XORed into t.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype b = 0; b < t.size(); ++b)
                t[b] = char(t[b] ^ u[b]);
        }
        out += t;
    }
    return out.left(length);
}

QString hashedPassword(const QString& normalised, const QByteArray& salt, int iterations) {
    // Zero-padded to eight digits because checkHashed finds the salt at offset 12.
    return kHashMark + QStringLiteral("%1").arg(iterations, 8, 16, QChar(u'0')).toUpper() +
           QString::fromLatin1(salt.toHex().toUpper()) +
           QString::fromLatin1(pbkdf2Sha256(passwordBytes(normalised), salt, iterations, kKeyBytes)
                                   .toHex()
                                   .toUpper());
}

QString storedForm(const QString& normalised) {
    QByteArray salt(kSaltBytes, '\0');
    // fillRange counts 32-bit words, so 16 bytes are 4 of them; kSaltBytes must stay a multiple of
    // 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return hashedPassword(normalised, salt, kHashIterations);
}

PasswordCheck checkPassword(const std::optional<QString>& stored, const QString& typed) {
    const QString normalised = normalisePassword(typed);
    const QString value = stored.value_or(QString());
    if (value.startsWith(QStringLiteral("00")))
        return checkHashed(value, normalised);
    try {
        return trimText(TCrypt::Desencripta(value)) == normalised ? PasswordCheck::Match
                                                                  : PasswordCheck::NoMatch;
    } catch (const ConversionError&) {
        qCWarning(appLog) << "the stored access value is not hexadecimal";
        return PasswordCheck::Unreadable;
    }
}

PasswordCheck checkStoredPassword(SettingsStore& store, const QString& typed) {
    try {
        return checkPassword(store.read(kAccessSection, kAccessKey), typed);
    } catch (const IoError& failure) {
        qCWarning(appLog).noquote() << "access settings not read:" << failureDetail(failure);
        return PasswordCheck::Unreadable;
    }
}

std::optional<QString> newPasswordProblem(const QString& normalised) {
    // A character the code page lacks does not survive the round trip, so the text comes back
    // changed.
    const bool beyond = fromCp1252(toCp1252(normalised)) != normalised;
    if (normalised.size() <= 255 && !beyond)
        return std::nullopt;
    return kNewPasswordNotStorable;
}

} // namespace quarvenda
