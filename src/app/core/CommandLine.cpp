/*
 * Turns the argument list into one decision for main: run, print help, print the version, or
 * refuse. readCommandLine declares the program's own options and Qt's, parses, and then tests in a
 * fixed order: parse errors, stray arguments, help, version, folder. The first that applies
 * settles the result, and a plain run keeps the default action Run. Nothing is printed or ended
 * here; the caller acts on the returned CommandLine.
 */
#include "CommandLine.h"

#include <QCommandLineParser>

namespace quarvenda {

namespace {

const QString kUsage = QStringLiteral(
    "Uso: quarvenda [opzioni]\n"
    "Registro delle visite, archivio dei visitatori e riepiloghi per la reception.\n"
    "\n"
    "Opzioni:\n"
    "  -h, --help             Mostra questo aiuto ed esce.\n"
    "  -v, --version          Mostra la versione del programma ed esce.\n"
    "  --cartella <cartella>  Usa i dati della cartella indicata (anche una cartella\n"
    "                         condivisa fra più postazioni) invece di quella\n"
    "                         dell'utente.\n");

// Qt's own options with a value, and those without; Qt reads them itself.
const QStringList kQtValued{
    "platform",    "platformpluginpath", "platformtheme", "plugin",     "qwindowgeometry",
    "qwindowicon", "qwindowtitle",       "style",         "stylesheet", "session",
    "display",     "geometry",           "name",          "title"};
// Declared only so that parse() does not call them unknown; whether they were given is never
// looked at here.
const QStringList kQtFlags{"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

CommandLine readCommandLine(const QStringList& arguments, const QString& version) {
    QCommandLineParser parser;
    // As Qt reads its own: "-style" is one option, not five letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")});
    const QCommandLineOption showVersion(
        QStringList{QStringLiteral("v"), QStringLiteral("version")});
    const QCommandLineOption folder(QStringLiteral("cartella"), QString(),
                                    QStringLiteral("cartella"));
    parser.addOptions({help, showVersion, folder});
    for (const QString& name : kQtValued)
        parser.addOption(QCommandLineOption(name, QString(), QStringLiteral("valore")));
    for (const QString& name : kQtFlags)
        parser.addOption(QCommandLineOption(name));

    CommandLine line;
    const auto wrong = [&](const QString& why) {
        line.action = CommandLine::Wrong;
        line.text = QStringLiteral("quarvenda: %1\n\n").arg(why) + kUsage;
        return line;
    };
    // parse() only reports failure, whereas process() would print its own message and end the
    // program.
    if (!parser.parse(arguments)) {
        if (!parser.unknownOptionNames().isEmpty()) {
            // One-letter names get one dash and longer ones two, so "-x" is quoted as typed, while
            // "-foo" appears as "--foo".
            const QString name = parser.unknownOptionNames().first();
            return wrong(
                QStringLiteral("opzione sconosciuta \"%1%2\".")
                    .arg(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--"), name));
        }
        return wrong(QStringLiteral("all'opzione --cartella manca la cartella."));
    }
    // Tested before help, so "--help extra" is refused rather than answered.
    if (!parser.positionalArguments().isEmpty())
        return wrong(QStringLiteral("argomento non previsto \"%1\".")
                         .arg(parser.positionalArguments().first()));
    if (parser.isSet(help)) {
        line.action = CommandLine::Help;
        line.text = kUsage;
    } else if (parser.isSet(showVersion)) {
        line.action = CommandLine::Version;
        line.text = QStringLiteral("Quarvenda %1\n").arg(version);
    } else if (parser.isSet(folder)) {
        // "--cartella=" parses without error and gives an empty value, so it is caught here. When
        // the option is repeated, value() gives the last one.
        if (parser.value(folder).isEmpty())
            return wrong(QStringLiteral("all'opzione --cartella manca la cartella."));
        line.folder = parser.value(folder);
    }
    return line;
}

} // namespace quarvenda
