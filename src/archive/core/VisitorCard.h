#pragma once

#include "TSchedaAnagrafica.h"

#include <array>

namespace quarvenda {

// One row of the printed visitor card: its title and its value.
struct CardRow {
    QString title;
    QString value;
};

// The 24 rows of "SCHEDA INFORMATIVA DEL VISITATORE" from the texts of the
// archive form, each trimmed, joined with their fixed pieces.
std::array<CardRow, 24> visitorCardRows(const VisitorTexts& texts);

// The "mailto:" address for the e-mail button: the address can only ever be
// the recipient, whatever it holds ("?" or "&" would otherwise add headers or
// attachments to the message).
QString mailtoAddress(const QString& email);

} // namespace quarvenda
