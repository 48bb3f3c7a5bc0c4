#pragma once

#include "widgets/Services.h"

#include <functional>

class QWidget;

namespace quarvenda {

// On the way out: makes the day's automatic backup when one is due (a folder
// chosen, none made today) off the window's thread, showing its progress for
// as long as it takes, then keeps only the newest as many as the settings
// say, and calls `then`. A failure is told and `then` is called all the same.
void runAutoBackup(const Services& services, QWidget* parent, std::function<void()> then);

} // namespace quarvenda
