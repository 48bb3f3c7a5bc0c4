#pragma once

#include "privacy/core/OldVisits.h"
#include "widgets/Services.h"

namespace quarvenda {

class JobRunner;

// What an anonymisation did, as the operator is told it.
Message anonymisedMessage(const AnonymiseAllResult& result);

// Offers a backup before personal data is emptied; "Sì" opens the backup
// window and the work goes on once it is closed.
void offerBackup(const Services& services, QWidget* parent);

// Anonymises the counted visits through `jobs`, to the end or to the next
// record after "Annulla", then says what was done and calls `after`.
void anonymiseInJob(const Services& services, JobRunner& jobs, QWidget* parent,
                    const QList<YearVisits>& years, const VisitSelection& selected,
                    std::function<void()> after = {});

// "1 visita", "1.234 visite".
QString visitsText(qint64 count);
// "1.234".
QString italianNumber(qint64 count);

} // namespace quarvenda
