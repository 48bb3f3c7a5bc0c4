#pragma once

#include <QLoggingCategory>
#include <QString>

namespace quarvenda {

// Where the failures of the start-up and the access password are logged.
Q_DECLARE_LOGGING_CATEGORY(appLog)
// The start-up's steps, for measuring it: silent unless switched on
// (QT_LOGGING_RULES="quarvenda.startup.debug=true").
Q_DECLARE_LOGGING_CATEGORY(startupLog)

// What the program's start and its password windows say, in one place.

extern const QString kWrongPassword;
extern const QString kPasswordReadError;
extern const QString kOldPasswordWrong;
extern const QString kNewPasswordNotConfirmed;
// A new password the store cannot carry: over 255 characters, or beyond the
// code page of the settings file.
extern const QString kNewPasswordNotStorable;
extern const QString kPasswordChangeError;
extern const QString kPasswordChanged;

// A data folder named with --cartella that is not there.
QString dataFolderNotReached(const QString& folder);
// A data folder the program cannot make ready.
QString dataFolderNotPrepared(const QString& folder);
// What the command line got wrong, in a box.
QString commandLineRefused(const QString& why);

} // namespace quarvenda
