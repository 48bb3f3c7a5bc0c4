#include "Application.h"
#include "widgets/Italian.h"
#include "widgets/Printing.h"
#include "widgets/Services.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Quarvenda"));
    // Windows hand over by hiding; only the start menu ends the run.
    app.setQuitOnLastWindowClosed(false);
    quarvenda::installItalian(app);

    quarvenda::SystemClock clock;
    quarvenda::BoxMessageService messages;
    quarvenda::DesktopOpenService opener;
    const QString folder = quarvenda::executableFolder();
    quarvenda::SystemPrintService printer(folder, opener);
    const quarvenda::Services services{folder, &clock, &messages, &opener, &printer};

    quarvenda::Application windows(services, [] { QCoreApplication::quit(); });
    windows.start();
    return app.exec();
}
