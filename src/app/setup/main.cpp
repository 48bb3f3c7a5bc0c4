// Run by the installation: writes the access settings file with the
// installation's password, in its hashed form, unless the folder already has
// one (an operator's changed password is never overwritten).
#include "app/core/AccessPassword.h"
#include "app/core/DataFolderRule.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/ProgramFolder.h"
#include "common/RecordFile.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: quarvenda-setup <program folder>\n");
        return 2;
    }
    using namespace quarvenda;
    const QString path = ProgramFolder(args[1]).file(kSettingsFile);
    try {
        if (!prepareDataFolder({DataFolderChoice::Portable, args[1]},
                               QStringLiteral(QUARVENDA_INITIAL_PASSWORD))) {
            std::printf("%s kept as it is\n", qPrintable(path));
            return 0;
        }
    } catch (const IoError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::printf("%s written\n", qPrintable(path));
    return 0;
}
