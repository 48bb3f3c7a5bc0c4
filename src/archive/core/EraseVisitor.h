#pragma once

#include "TSchedaAnagrafica.h"

#include <QString>

namespace quarvenda {

class DiskSteps;

// Erases the visitor at 1-based `position` of the archive on request: the
// record is emptied in place (the position stays, so the linked folders of
// the others keep their numbers) with the discipline of a save, then its
// linked folder "Visitatore_<position>" and the files in it are removed.
// Returns the card as it stood, read under the save lock, so that what else
// is held on the person can be found by it. Throws IoError: from the save
// (the record as it was), or Access naming the folder when it cannot be
// removed (the record already emptied). Every step is taken through the
// disk's gate: a link inside the folder goes, never what it leads to.
VisitorTexts eraseVisitor(const QString& archivePath, int position, const QString& programFolder,
                          DiskSteps& disk);

} // namespace quarvenda
