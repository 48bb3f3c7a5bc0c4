#include "OpenFile.h"

#include "Services.h"

#include <QDir>

namespace quarvenda {

QString notOpenedText(const QString& path) {
    return QStringLiteral("Attenzione: nessun programma di questo computer apre il file. Il "
                          "file si trova in\n\r\n\r%1")
        .arg(QDir::toNativeSeparators(path));
}

void openOrTellWhere(const Services& services, QWidget* parent, const QString& path) {
    if (!services.opener->openPath(path))
        services.messages->typed(parent, MessageKind::Warning, notOpenedText(path));
}

} // namespace quarvenda
