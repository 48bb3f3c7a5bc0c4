#include "Application.h"
#include "app/core/AccessPassword.h"
#include "common/IniFile.h"
#include "widgets/Italian.h"
#include "widgets/JobRunner.h"
#include "widgets/Printing.h"
#include "widgets/SystemServices.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quarvenda"));
    // Windows hand over by hiding; only the start menu ends the run.
    app.setQuitOnLastWindowClosed(false);
    quarvenda::installItalian(app);

    const quarvenda::ProgramFolder folder(quarvenda::executableFolder());
    quarvenda::SystemClock clock;
    quarvenda::BoxMessageService messages;
    quarvenda::DesktopOpenService opener;
    quarvenda::SystemPrintService printer(folder, clock, opener, messages);
    quarvenda::SystemFileDialog files;
    quarvenda::IniFile settings(folder.file(quarvenda::kAccessFile));
    quarvenda::ThreadExecutor jobs;
    quarvenda::Services services{folder, &clock, &messages, &opener, &printer, &files, &settings};
    services.jobs = &jobs;

    quarvenda::Application windows(services, [] { QCoreApplication::quit(); });
    windows.start();
    return app.exec();
}
