#pragma once

#include "common/RecordLines.h"

#include <vector>

namespace quarvenda {

// The archive's cards of the holder of a tax code, in file order: those whose
// tax code, without the blanks around it, is `code` (small letters read as
// capitals). A missing archive has none. Throws IoError when the archive
// cannot be read to its end: a card missed would be made again.
std::vector<FoundRecord> cardsWithTaxCode(const QString& archivePath, const QString& code,
                                          DiskSteps& disk, Progress* progress);

} // namespace quarvenda
