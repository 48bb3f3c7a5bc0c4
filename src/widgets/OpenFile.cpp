/*
 * Tries the desktop's opener and shows a warning built from the path only if that fails.
 */
#include "OpenFile.h"

#include "Services.h"

#include <QDir>

namespace quarvenda {

void openOrTellWhere(const Services& services, QWidget* parent, const QString& path) {
    if (!services.opener->openPath(path))
        services.messages->typed(parent, MessageKind::Warning, notOpenedText(path));
}

} // namespace quarvenda
