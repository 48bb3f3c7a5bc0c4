#pragma once

#include "IoError.h"
#include "Message.h"

#include <QString>

#include <optional>

namespace quarvenda {

// What the shared windows say to the operator, in one place: the record
// forms, the lists, the exports, the prints and long work.
extern const QString kAccessError;
// A text that sends the operator to "the program's installation folder",
// which is where the data lived when every desk had its own copy: here it
// names the data folder in use instead.
QString namingDataFolder(const QString& text, const QString& folder);
extern const QString kEmptyArchive;
extern const QString kRecordInserted;
extern const QString kRecordUpdated;
// A save that another program's save on the same file kept waiting too long.
extern const QString kArchiveBusy;
// An append that failed and could not be taken back out of the file.
extern const QString kMayBeStored;
// A lock file that is no lock, or one the folder will not let go of.
QString stuckLockText(const QString& lockPath);
// An overwrite that failed and could not put the old record back.
QString damagedRecordText(int position);
// A save refused because the record changed in the file since the card was
// read from it; asks whether to show the card as it now stands.
extern const QString kRecordChanged;
// A tax code scanned over a card with edits not saved; asks whether to set
// the card aside for the scanned person's.
extern const QString kScanReplacesCard;
// The status line of a card whose record was changed in the file since it
// was read, the button beside it, and its question over edits not saved.
extern const QString kCardChangedElsewhere;
extern const QString kReloadCard;
extern const QString kReloadOverEdits;
// What a failed save says, by the kind of failure.
QString saveFailureText(const IoError& failure);
// A list or search that could not read its file: the file named when
// something else stands at its name (a folder, a pipe, a link), otherwise
// the access message naming the data folder.
QString notADataFileText(const QString& path);
QString readFailureText(const IoError& failure, const QString& folder);

// A list that shows only the lines read before a record could not be read.
extern const QString kListIncomplete;

// A check of "Salva" that failed: the box to show and the field that takes
// the focus (none: the focus stays where it is).
struct FieldFailure {
    Message message;
    std::optional<int> focus;
};

// "Attenzione: per salvare la scheda è necessario indicare <what>." as a warning.
Message missingFieldWarning(const QString& what);
// "Attenzione: la data <which> <date> non esiste." and how to write a date, as a plain box.
Message noSuchDateMessage(const QString& which, const QString& date);

// The quick find of a list with no lines.
extern const QString kQuickFindEmpty;

// Exports.
extern const QString kExportAsk;
extern const QString kExportDone;
extern const QString kExportFailed;
// "Esporta" on a grid whose reading was stopped or failed.
extern const QString kGridNotLoaded;
// An export written from a grid that could not read every record.
QString exportIncompleteText(qsizetype rows);

// Said when long work ended on something other than a file failure and the
// window has no message of its own for it.
extern const QString kWorkNotCompleted;
// What the operator hears when nothing on this computer opens a file.
QString notOpenedText(const QString& path);
// A print that could be written nowhere.
extern const QString kPrintFailed;
// A print kept as a PDF because no printer is there.
QString pdfKeptText(const QString& path);

} // namespace quarvenda
