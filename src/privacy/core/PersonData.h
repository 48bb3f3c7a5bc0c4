#pragma once

#include "OldVisits.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "register/core/Anonymise.h"
#include "register/core/TSchedaVisita.h"

#include <QStringList>

namespace quarvenda {

// One visit of a person: the year of its file, its 1-based position there
// and its texts.
struct PersonVisit {
    int year = 0;
    qint64 position = 0;
    VisitTexts texts;
};

// The person's visits in every year file of the disk's data folder, file by file in
// record order. Throws IoError naming a file that cannot be read whole: a
// report of what is held must not leave anything out unsaid.
QList<PersonVisit> visitsOf(const PersonMatch& person, DiskSteps& disk,
                            Progress* progress = nullptr);

// The person's visits as a selection for the anonymisation.
VisitSelection visitsOfPerson(const PersonMatch& person);

// What the program holds on one person, as the lines of the access report:
// every field of the archive card that holds text, then every visit with
// every field that holds text.
QStringList accessReportLines(const VisitorTexts& card, int position,
                              const QList<PersonVisit>& visits);

// The report's title: "Dati personali di <surname> <name>".
QString accessReportTitle(const VisitorTexts& card);

} // namespace quarvenda
