#include "Application.h"
#include "app/core/AccessPassword.h"
#include "app/core/DataFolderRule.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "widgets/Italian.h"
#include "widgets/JobRunner.h"
#include "widgets/Printing.h"
#include "widgets/SystemServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The manual beside the program, or where the package puts it.
QString manualPath(const QString& executableFolder) {
    const QString beside = QDir(executableFolder).filePath(QStringLiteral("Guida.pdf"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/quarvenda/Guida.pdf"));
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quarvenda"));
    // Windows hand over by hiding; only the start menu ends the run.
    app.setQuitOnLastWindowClosed(false);
    quarvenda::installItalian(app);
    quarvenda::BoxMessageService messages;

    const QString programFolder = quarvenda::executableFolder();
    const quarvenda::DataFolderChoice where = quarvenda::chooseDataFolder(
        app.arguments(), programFolder,
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A folder named on the command line is used as it is: one that is not
    // there is a share not reached, never a folder to make.
    if (where.from == quarvenda::DataFolderChoice::Option && !QFileInfo(where.folder).isDir()) {
        messages.typed(nullptr, quarvenda::MessageKind::Warning,
                       QStringLiteral("Attenzione: la cartella dei dati \"%1\" indicata con "
                                      "--cartella non esiste o non è raggiungibile.")
                           .arg(QDir::toNativeSeparators(where.folder)));
        return 1;
    }
    try {
        quarvenda::prepareDataFolder(where.folder, quarvenda::Application::initialPassword());
    } catch (const quarvenda::IoError&) {
        messages.typed(nullptr, quarvenda::MessageKind::Warning,
                       QStringLiteral("Attenzione: la cartella dei dati \"%1\" non può essere "
                                      "preparata.\n\r\n\rAccertarsi di possedere i privilegi di "
                                      "scrittura in quella cartella.")
                           .arg(QDir::toNativeSeparators(where.folder)));
        return 1;
    }

    const quarvenda::ProgramFolder folder(where.folder);
    quarvenda::SystemClock clock;
    quarvenda::DesktopOpenService opener;
    quarvenda::SystemPrintService printer(folder, clock, opener, messages);
    quarvenda::SystemFileDialog files;
    quarvenda::IniFile settings(folder.file(quarvenda::kAccessFile));
    quarvenda::ThreadExecutor jobs;
    quarvenda::Services services{folder, &clock, &messages, &opener, &printer, &files, &settings};
    services.jobs = &jobs;
    services.manual = manualPath(programFolder);

    quarvenda::Application windows(services, [] { QCoreApplication::quit(); });
    windows.start();
    return app.exec();
}
