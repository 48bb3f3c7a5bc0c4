#pragma once

#include "common/CountedRecord.h"

#include <QByteArray>
#include <QRandomGenerator>

#include <map>

namespace quarvenda::test {

// Records written the way another program would write them, byte by byte and
// without the program's own encoder: each field a length byte and up to its
// capacity of Windows-1252 characters (accented letters and "€" among them),
// no blank at either end, zeros after. `fixed` holds the fields that must read
// as given (the ones a save checks).
QByteArray randomRecords(const RecordLayout& layout, int count, quint32 seed,
                         const std::map<int, QByteArray>& fixed);

} // namespace quarvenda::test
