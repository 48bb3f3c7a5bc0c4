#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace quarvenda {

// Windows-1252, with our own table: every character the code page cannot
// hold becomes "?" (one per character, whatever its UTF-16 length).
QByteArray toCp1252(const QString& text);
QString fromCp1252(QByteArrayView bytes);
// Decodes into `out`, which must have room for bytes.size() characters.
void fromCp1252(QByteArrayView bytes, QChar* out);

} // namespace quarvenda
