#pragma once

#include "widgets/Services.h"

#include <functional>

namespace quarvenda {

class JobRunner;

// A visitor's requests about their own data, made from the archive form on
// the card stored at `position`.

// Erasure: after two questions the card is emptied in place and its linked
// folder removed; `erased` then lets the form let go of the texts it shows.
// Then the person's visits in every year file are counted and offered for
// anonymisation.
void eraseOnRequest(const Services& services, JobRunner& jobs, QWidget* parent, int position,
                    std::function<void()> erased);

// Access: the card and every visit of the person, printed through `jobs`.
void printAccessReport(const Services& services, JobRunner& jobs, QWidget* parent, int position);

} // namespace quarvenda
