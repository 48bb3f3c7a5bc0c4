#pragma once

#include "widgets/Services.h"

class QWidget;

namespace quarvenda {

// Said when the day's automatic backup could not be made.
QString autoBackupFailedText(const QString& folder);

// On the way out: makes the day's automatic backup when one is due (a folder
// chosen, none made today), showing its progress for as long as it takes,
// then keeps only the newest as many as the settings say. A failure is told
// and lets the program end all the same.
void runAutoBackup(const Services& services, QWidget* parent);

} // namespace quarvenda
