#include "Anonymise.h"

#include "common/Dates.h"
#include "common/IoError.h"
#include "common/SaveLock.h"
#include "common/Text.h"

#include <QFile>

namespace quarvenda {

namespace {

using F = TSchedaVisita;
using A = TSchedaAnagrafica;

constexpr int kLockWaitMs = 5000;

QString folded(const QString& text) {
    return trimText(text).toUpper();
}

} // namespace

bool namesSomeone(QByteArrayView visit) {
    for (F::Field f : kPersonalVisitFields)
        if (!fieldBytes(visit, F::layout(), f).isEmpty())
            return true;
    return false;
}

PersonMatch::PersonMatch(const VisitorTexts& visitor)
    : m_taxCode(folded(visitor[A::CodFisc])), m_surname(folded(visitor[A::Cognome])),
      m_name(folded(visitor[A::Nome])) {}

bool PersonMatch::matches(QByteArrayView visit) const {
    if (!m_taxCode.isEmpty())
        return folded(readField(visit, F::layout(), F::CodFisc)) == m_taxCode;
    if (m_surname.isEmpty() && m_name.isEmpty())
        return false; // an emptied card names no one
    return folded(readField(visit, F::layout(), F::Cognome)) == m_surname &&
           folded(readField(visit, F::layout(), F::Nome)) == m_name;
}

bool enteredBefore(QByteArrayView visit, const QDate& day, int fileYear) {
    const auto entered = readDate(readField(visit, F::layout(), F::DataEnt), fileYear);
    return entered && *entered < day;
}

qint64 countToAnonymise(const QString& path, const std::function<bool(QByteArrayView)>& selected) {
    qint64 count = 0;
    const bool complete = scanRecords(path, F::layout().size(), [&](qint64, QByteArrayView visit) {
        if (namesSomeone(visit) && selected(visit))
            ++count;
    });
    if (!complete)
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
    return count;
}

AnonymiseResult anonymiseVisits(const QString& path,
                                const std::function<bool(QByteArrayView)>& selected,
                                DiskSteps& disk, Progress* progress) {
    const SaveLock lock(path, kLockWaitMs);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        throw IoError(QStringLiteral("%1 could not be opened").arg(path));
    const int size = F::layout().size();
    const qint64 count = file.size() / size;
    if (progress)
        progress->setTotal(count);
    AnonymiseResult result;
    QByteArray record(size, '\0');
    for (qint64 i = 0; i < count; ++i) {
        if (progress) {
            progress->advance(1);
            if (progress->stopped())
                break;
        }
        if (!file.seek(i * size) || disk.read(file, record.data(), size) != size)
            throw IoError(QStringLiteral("%1 could not be read").arg(path));
        if (!namesSomeone(record) || !selected(record))
            continue;
        QByteArray emptied = record;
        for (F::Field f : kPersonalVisitFields) {
            char* field = emptied.data() + F::layout().offset(f);
            std::fill(field, field + 1 + F::layout().capacity(f), '\0');
        }
        const bool written = file.seek(i * size) && disk.write(file, emptied) == size &&
                             disk.flush(file) && disk.sync(file);
        if (!written) {
            // Never a half-written record: the old one goes back whole.
            const bool restored = file.seek(i * size) && disk.write(file, record) == size &&
                                  disk.flush(file) && disk.sync(file);
            if (!restored)
                throw IoError(QStringLiteral("%1: record %2 may be damaged").arg(path).arg(i + 1),
                              IoError::Damaged, int(i + 1), {});
            result.complete = false;
            return result;
        }
        ++result.done;
    }
    return result;
}

} // namespace quarvenda
