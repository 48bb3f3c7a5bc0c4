#pragma once

#include "TSchedaAnagrafica.h"

#include <QString>

#include <functional>

namespace quarvenda {

// What the visitor search does with the visitor chosen by a double-click,
// told by the marker word its opener wrote into it.
enum class VisitorChoice {
    Clienti,      // load the visitor into the archive form
    Visitatore,   // copy the personal data into the visit card
    OperatoreEnt, // write the person as the entry operator
    OperatoreUsc, // write the person as the exit operator
};

QString markerWord(VisitorChoice choice);

// What the visitor search gives back: what its opener asked for, the record
// and its position.
using VisitorHandBack =
    std::function<void(VisitorChoice choice, const VisitorTexts& visitor, int position)>;

} // namespace quarvenda
