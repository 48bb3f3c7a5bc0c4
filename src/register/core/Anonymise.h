#pragma once

#include "TSchedaVisita.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "common/Progress.h"
#include "common/RecordFile.h"

#include <QDate>
#include <QString>

#include <array>
#include <functional>

namespace quarvenda {

// The fields of a visit that name the person, emptied by anonymising: the
// entry and exit dates and times, the operators and the reason stay, so that
// summaries, counts and charts keep their totals.
constexpr std::array<TSchedaVisita::Field, 9> kPersonalVisitFields = {
    TSchedaVisita::Cognome, TSchedaVisita::Nome,    TSchedaVisita::CodFisc,
    TSchedaVisita::Tessera, TSchedaVisita::TipoDoc, TSchedaVisita::NumDoc,
    TSchedaVisita::EnteRil, TSchedaVisita::TelCel,  TSchedaVisita::Note};

// Whether a visit still names anyone: one of its personal fields holds text.
bool namesSomeone(QByteArrayView visit);

// The visits of one person: those with the visitor's tax code when the card
// has one, otherwise those with the same surname and name, compared trimmed
// and upper-cased.
class PersonMatch {
public:
    explicit PersonMatch(const VisitorTexts& visitor);
    bool matches(QByteArrayView visit) const;

private:
    QString m_taxCode, m_surname, m_name;
};

// A visit entered before `day`: its entry date read as the forms read it,
// `fileYear` standing for a missing year. A date that cannot be read is
// never before anything.
bool enteredBefore(QByteArrayView visit, const QDate& day, int fileYear);

// A visit whose entry date cannot be read (`fileYear` standing for a missing
// year): no day of a retention rule is ever after it.
bool entryDateUnreadable(QByteArrayView visit, int fileYear);

struct AnonymiseResult {
    qint64 done = 0;      // visits anonymised
    bool complete = true; // false: a write failed after `done` of them
    bool damaged = false; // the failed record could not be put back either
};

// Visits anonymised per hold of the save lock and per sync.
constexpr int kAnonymiseBatch = 100;

// Empties the personal fields of every selected visit that still names
// someone, in place, in batches of `batchSize` visits, each batch under the
// file's save lock with the discipline of a save (read again under the lock,
// written whole, put back after a failed write) and synced once. The first
// record that cannot be written stops the work, as it was, and the result
// says how many were done; the positions, record size and file length never
// change. The progress advances by one per visit; its total is the
// caller's. Throws IoError when the file cannot be read.
AnonymiseResult anonymiseVisits(const QString& path,
                                const std::function<bool(QByteArrayView)>& selected,
                                DiskSteps& disk, Progress* progress = nullptr,
                                int batchSize = kAnonymiseBatch);

} // namespace quarvenda
