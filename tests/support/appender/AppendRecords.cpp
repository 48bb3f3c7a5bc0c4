// Appends records through the program's own save path, as another desk
// would: `AppendRecords visits|visitors <file> <count> <tag> [<wait ms>]`
// prints the position each save reported, one a line, or "failed <kind>
// <what>" with the IoError's kind as a number. `AppendRecords hold <file>`
// takes the save lock of the file and keeps it until it is killed.
#include "archive/core/TSchedaAnagrafica.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "common/SaveLock.h"
#include "register/core/TSchedaVisita.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

using namespace quarvenda;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"hold") {
        try {
            const SaveLock lock(args[2], 60000);
            std::printf("held\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        } catch (const IoError& e) {
            std::printf("failed %d %s\n", int(e.kind()), e.what());
            return 2;
        }
    }
    if (args.size() != 5 && args.size() != 6)
        return 2;
    SaveOptions options;
    if (args.size() == 6)
        options.lockWaitMs = args[5].toInt();
    const bool visits = args[1] == u"visits";
    const QString path = args[2];
    const int count = args[3].toInt();
    const QString tag = args[4];
    for (int i = 0; i < count; ++i) {
        try {
            int position;
            if (visits) {
                TSchedaVisita r;
                r.setText(TSchedaVisita::Cognome, tag);
                r.setText(TSchedaVisita::Nome, QString::number(i));
                position = saveRecord(path, r, std::nullopt, options);
            } else {
                TSchedaAnagrafica r;
                r.setText(TSchedaAnagrafica::Cognome, tag);
                r.setText(TSchedaAnagrafica::Nome, QString::number(i));
                position = saveRecord(path, r, std::nullopt, options);
            }
            std::printf("%d\n", position);
        } catch (const IoError& e) {
            std::printf("failed %d %s\n", int(e.kind()), e.what());
        }
    }
    std::fflush(stdout);
    return 0;
}
