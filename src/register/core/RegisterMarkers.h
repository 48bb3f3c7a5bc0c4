#pragma once

#include <QString>

namespace quarvenda {

// Where the register's menu goes once it closes; its hidden label shows the
// marker word.
enum class RegisterMenuNext { Avvio, Registro, Statistiche };
QString markerWord(RegisterMenuNext next);

// Who opened the visit search: only the register takes a chosen visit back.
enum class VisitSearchOpener { Other, Registro };
QString markerWord(VisitSearchOpener opener);

} // namespace quarvenda
