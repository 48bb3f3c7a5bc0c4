#include "Application.h"
#include "FirstPaint.h"
#include "app/core/AccessPassword.h"
#include "app/core/AppTexts.h"
#include "app/core/CommandLine.h"
#include "app/core/DataFolderRule.h"
#include "common/DataFolder.h"
#include "common/FailureLog.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "widgets/Italian.h"
#include "widgets/JobRunner.h"
#include "widgets/Printing.h"
#include "widgets/ScanCatcher.h"
#include "widgets/SystemServices.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>
#include <unistd.h>

namespace {

// Half a megabyte of failures, and the half before it set aside.
constexpr qint64 kLogLimit = 512 * 1024;

// The manual beside the program, or where the package puts it.
QString manualPath(const QString& executableFolder) {
    const QString beside = QDir(executableFolder).filePath(QStringLiteral("Guida.pdf"));
    if (QFileInfo::exists(beside))
        return beside;
    return QDir::cleanPath(executableFolder + QStringLiteral("/../share/quarvenda/Guida.pdf"));
}

// Says what the command line got wrong: in the terminal it came from, or in
// a box on a desktop started without one.
int refuse(int argc, char* argv[], const QString& text) {
    const bool desktop = !::isatty(STDERR_FILENO) && (qEnvironmentVariableIsSet("DISPLAY") ||
                                                      qEnvironmentVariableIsSet("WAYLAND_DISPLAY"));
    if (!desktop) {
        std::fputs(text.toLocal8Bit().constData(), stderr);
        return 2;
    }
    QApplication app(argc, argv);
    quarvenda::BoxMessageService().typed(nullptr, quarvenda::MessageKind::Warning,
                                         quarvenda::commandLineRefused(text));
    return 2;
}

} // namespace

int main(int argc, char* argv[]) {
    // Read before anything starts: "--help" and "--version" touch no folder
    // and need no screen.
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const quarvenda::CommandLine line =
        quarvenda::readCommandLine(arguments, QStringLiteral(QUARVENDA_VERSION));
    if (line.action == quarvenda::CommandLine::Help ||
        line.action == quarvenda::CommandLine::Version) {
        std::fputs(line.text.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (line.action == quarvenda::CommandLine::Wrong)
        return refuse(argc, argv, line.text);
    // Every failure from here on leaves its line, for an office that calls for help.
    const quarvenda::FailureLog log(quarvenda::FailureLog::userFolder(), kLogLimit,
                                    quarvenda::FailureLog::Journal::On);

    QApplication app(argc, argv);
    quarvenda::presentToDesktop(app);
    // Windows hand over by hiding; only the start menu ends the run.
    app.setQuitOnLastWindowClosed(false);
    quarvenda::installItalian(app);
    quarvenda::BoxMessageService messages;

    const QString programFolder = quarvenda::executableFolder();
    const quarvenda::DataFolderChoice where = quarvenda::chooseDataFolder(
        line.folder, programFolder,
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A folder named on the command line is used as it is: one that is not
    // there is a share not reached, never a folder to make.
    if (where.from == quarvenda::DataFolderChoice::Option && !QFileInfo(where.folder).isDir()) {
        messages.typed(nullptr, quarvenda::MessageKind::Warning,
                       quarvenda::dataFolderNotReached(QDir::toNativeSeparators(where.folder)));
        return 1;
    }
    try {
        quarvenda::prepareDataFolder(where, quarvenda::Application::initialPassword());
    } catch (const quarvenda::IoError& failure) {
        qCWarning(quarvenda::appLog).noquote()
            << "data folder not prepared:" << quarvenda::failureDetail(failure);
        messages.typed(nullptr, quarvenda::MessageKind::Warning,
                       quarvenda::dataFolderNotPrepared(QDir::toNativeSeparators(where.folder)));
        return 1;
    }

    const quarvenda::ProgramFolder folder(where.folder);
    // The data folder opened once: every file of it is reached from here. It
    // outlives the jobs, which are waited for first.
    quarvenda::DiskSteps disk(where.folder);
    quarvenda::SystemClock clock;
    quarvenda::DesktopOpenService opener;
    quarvenda::SystemPrintService printer(folder, clock, opener, messages, disk);
    quarvenda::SystemFileDialog files;
    quarvenda::IniFile settings(disk, folder.file(quarvenda::kSettingsFile));
    quarvenda::ThreadExecutor jobs;
    quarvenda::SystemTicker ticker;
    quarvenda::Services services{folder, &clock, &messages, &opener, &printer, &files, &settings};
    services.jobs = &jobs;
    services.ticker = &ticker;
    services.disk = &disk;
    services.manual = manualPath(programFolder);
    services.failureLog = log.path();

    const quarvenda::SystemKeyTimes keyTimes;
    quarvenda::Application windows(services, [] { QCoreApplication::quit(); });
    windows.catchScans(keyTimes);
    const quarvenda::FirstPaint firstPaint(app, [&app, &windows] {
        qCDebug(quarvenda::startupLog) << "first paint";
        quarvenda::giveWindowsTheLogo(app);
        windows.createTheOthers();
    });
    windows.start();
    return app.exec();
}
