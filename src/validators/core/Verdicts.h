#pragma once

#include "common/Message.h"

#include <optional>

namespace quarvenda {

// What pressing "Controlla" gives: the message (none for a card of an
// unlisted 3x family) and whether the window closes afterwards. A length
// warning keeps it open with the focus back in the edit.
struct Verdict {
    std::optional<Message> message;
    bool close;
};

Verdict codFiscVerdict(const QString& entry);
Verdict partitaIvaVerdict(const QString& entry);
Verdict cartaVerdict(const QString& entry);
Verdict ibanVerdict(const QString& entry);

} // namespace quarvenda
