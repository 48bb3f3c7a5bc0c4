#pragma once

#include "common/FormMessages.h"

#include <QString>

class QWidget;

namespace quarvenda {

struct Services;

// Opens the file or folder with the desktop's program for it; where nothing
// opens it (no opener installed), says where it is, so that it can be
// reached by hand.
void openOrTellWhere(const Services& services, QWidget* parent, const QString& path);

} // namespace quarvenda
