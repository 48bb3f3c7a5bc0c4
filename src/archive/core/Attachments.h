#pragma once

#include "TSchedaAnagrafica.h"

#include <array>
#include <optional>

namespace quarvenda {

// The three attachment slots of a card: path and description of each, in
// the order File01, Desc01, File02, Desc02, File03, Desc03.
using AttachmentTexts = std::array<QString, 6>;
constexpr std::array<TSchedaAnagrafica::Field, 6> kAttachmentFields = {
    TSchedaAnagrafica::File01, TSchedaAnagrafica::Desc01, TSchedaAnagrafica::File02,
    TSchedaAnagrafica::Desc02, TSchedaAnagrafica::File03, TSchedaAnagrafica::Desc03};

// Who opened the attachment slots: only the archive form takes them back.
enum class AttachmentsOpener { Other, Anagrafica };
QString markerWord(AttachmentsOpener opener);

// Why a chosen path cannot be kept in a slot: the record would store it cut
// or with "?" in it, and the attachment would point nowhere. None when it fits.
std::optional<QString> attachmentPathProblem(const QString& path);

// Why the path kept in a slot is not handed to the open service: only the
// full path of a file that exists on this machine is, never an address, an
// option or a path relative to wherever the program happens to run. None
// when it can be opened.
std::optional<QString> attachmentOpenProblem(const QString& path);

} // namespace quarvenda
