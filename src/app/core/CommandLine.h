#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace quarvenda {

// What the command line asks of a run, read before anything is shown or
// any folder is touched.
struct CommandLine {
    enum Action {
        Run,     // start the program
        Help,    // print `text` and end
        Version, // print `text` and end
        Wrong    // print `text` (what is wrong, then the usage) and end with a failure
    } action = Run;
    std::optional<QString> folder; // "--cartella", as given
    QString text;
};

// Reads the arguments (the program's own name first). Qt's own options
// ("-platform", "-style" and the like) are let through to Qt.
CommandLine readCommandLine(const QStringList& arguments, const QString& version);

} // namespace quarvenda
