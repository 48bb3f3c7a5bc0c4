#pragma once

#include "TSchedaVisita.h"
#include "common/Message.h"

#include <optional>

namespace quarvenda {

extern const QString kAccessError;
extern const QString kEmptyArchive;
extern const QString kVisitInserted;
extern const QString kVisitUpdated;
extern const QString kYearWarning;

struct SaveFailure {
    Message message;
    TSchedaVisita::Field focus;
};

// The checks of "Salva", in their order; the first that fails is returned.
std::optional<SaveFailure> checkVisitForSave(const VisitTexts& texts, int currentYear);

enum class Browse { First, Previous, Next, Last };

struct BrowseStep {
    bool emptyArchive = false;     // say that there is nothing to browse
    bool clearPosition = false;    // empty the position label
    std::optional<int> load;       // 1-based record to load
};

// What a browse arrow does given the position label and the record count.
BrowseStep browseStep(Browse arrow, const QString& positionText, qint64 count);

// A year for a file name: exactly four digits, nothing that could reach
// outside the program folder.
bool isYearText(const QString& text);

} // namespace quarvenda
