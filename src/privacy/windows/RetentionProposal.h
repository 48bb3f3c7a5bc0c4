#pragma once

#include "widgets/Services.h"

namespace quarvenda {

// After the login: with a retention period set and visits older than it
// that still name someone, asks whether to anonymise them; "Sì" opens the
// privacy window on the first day kept, where the operator confirms.
// Nothing is ever changed without that.
void proposeAnonymisation(const Services& services, QWidget* parent);

} // namespace quarvenda
