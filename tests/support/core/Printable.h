#pragma once

#include "common/Message.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace quarvenda {

// How QCOMPARE prints a message box that differs: its style, kind and text.
inline char* toString(const Message& message) {
    const char* kinds[] = {"Warning", "Error", "Information"};
    const QString shown = QStringLiteral("%1 %2 \"%3\"")
                              .arg(message.style == BoxStyle::Typed ? QStringLiteral("typed")
                                                                    : QStringLiteral("plain"),
                                   QString::fromLatin1(kinds[int(message.kind)]), message.text);
    return qstrdup(shown.toUtf8().constData());
}

} // namespace quarvenda
