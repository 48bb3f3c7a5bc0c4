#include "Anonymise.h"

#include "RegisterTexts.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "common/RecordStore.h"
#include "common/Text.h"

#include <algorithm>
#include <vector>

namespace quarvenda {

namespace {

using F = TSchedaVisita;
using A = TSchedaAnagrafica;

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

bool entryDateUnreadable(QByteArrayView visit, int fileYear) {
    return !readDate(readField(visit, F::layout(), F::DataEnt), fileYear);
}

AnonymiseResult anonymiseVisits(const QString& path,
                                const std::function<bool(QByteArrayView)>& selected,
                                DiskSteps& disk, Progress* progress, int batchSize) {
    // Found by a read without the lock; each is then read again under the
    // lock, so a visit another desk changed meanwhile is judged as it stands
    // now.
    std::vector<int> positions;
    if (!scanRecords(
            path, F::layout().size(),
            [&](qint64 index, QByteArrayView visit) {
                if (namesSomeone(visit) && selected(visit))
                    positions.push_back(int(index + 1));
            },
            disk))
        throw IoError(QStringLiteral("%1 could not be read to its end").arg(path));
    AnonymiseResult result;
    const auto empty = [&](CountedRecord& visit) {
        if (!namesSomeone(visit.bytes()) || !selected(visit.bytes()))
            return false;
        for (F::Field f : kPersonalVisitFields) {
            char* field = visit.data() + F::layout().offset(f);
            std::fill(field, field + 1 + F::layout().capacity(f), '\0');
        }
        return true;
    };
    // A batch per hold of the lock and per sync: other desks save between
    // two. A crash in a batch can only leave personal fields half emptied,
    // as only they differ; the next run finds those visits and ends the work.
    const size_t step = size_t(std::max(1, batchSize));
    for (size_t from = 0; from < positions.size(); from += step) {
        if (progress && progress->stopped())
            break;
        const size_t to = std::min(positions.size(), from + step);
        BatchUpdate batch;
        try {
            batch = updateRecords(path, F::layout(),
                                  std::vector<int>(positions.begin() + qsizetype(from),
                                                   positions.begin() + qsizetype(to)),
                                  empty, disk);
        } catch (const IoError& failure) {
            qCWarning(registerLog).noquote() << "visits not anonymised:" << failureDetail(failure);
            result.complete = false;
            return result;
        }
        result.done += batch.written;
        if (batch.failure) {
            qCWarning(registerLog).noquote()
                << "visits anonymised in part:" << failureDetail(*batch.failure);
            result.complete = false;
            result.damaged = batch.failure->kind() == IoError::Damaged;
            return result;
        }
        if (progress)
            progress->advance(qint64(to - from));
    }
    return result;
}

} // namespace quarvenda
