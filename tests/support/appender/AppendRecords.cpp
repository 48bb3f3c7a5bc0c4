// Appends records through the program's own save path, as another desk
// would: `AppendRecords visits|visitors <file> <count> <tag> [<wait ms>]`
// prints the position each save reported, one a line, or "failed <kind>
// <what>" with the IoError's kind as a number. `AppendRecords hold <file>`
// takes the save lock of the file and keeps it until it is killed.
// `AppendRecords ask <file> <tag>` saves one visit for each line it reads
// on its standard input, as a desk kept open does, and answers as above.
// `AppendRecords read <file> <times>` reads the whole file that many times
// and prints "read <records>" for the last, or "torn <position>" for a
// record that is not a whole one of these desks; a read the share refuses
// is tried again, as an operator would, and "failed" after ten in a row.
#include "archive/core/TSchedaAnagrafica.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "common/SaveLock.h"
#include "register/core/TSchedaVisita.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThread>

#include <cstdio>

using namespace quarvenda;
using F = TSchedaVisita;

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 3 && args[1] == u"hold") {
        try {
            const DiskSteps disk(QFileInfo(args[2]).path());
            const SaveLock lock(disk.gate(), args[2], 60000);
            std::printf("held\n");
            std::fflush(stdout);
            for (;;)
                QThread::sleep(1);
        } catch (const IoError& e) {
            std::printf("failed %d %s\n", int(e.kind()), e.what());
            return 2;
        }
    }
    if (args.size() == 4 && args[1] == u"read") {
        DiskSteps disk(QFileInfo(args[2]).path());
        qint64 records = 0;
        int unread = 0; // reads the share refused in a row, as a desk would retry them
        for (int i = 0; i < args[3].toInt();) {
            qint64 torn = 0;
            records = 0;
            bool whole = false;
            try {
                whole = scanRecords(
                    args[2], TSchedaVisita::layout().size(),
                    [&](qint64 at, QByteArrayView record) {
                        ++records;
                        const QString tag = readField(record, TSchedaVisita::layout(), F::Cognome);
                        bool number = false;
                        readField(record, TSchedaVisita::layout(), F::Nome).toInt(&number);
                        if (!torn && (!tag.startsWith(u"Postazione") || !number))
                            torn = at + 1;
                    },
                    disk);
            } catch (const IoError& e) {
                if (++unread > 10) {
                    std::printf("failed %d %s\n", int(e.kind()), e.what());
                    return 1;
                }
                QThread::msleep(200);
                continue;
            }
            if (torn) {
                std::printf("torn %lld\n", torn);
                return 1;
            }
            if (!whole && ++unread > 10) {
                std::printf("failed to read to the end\n");
                return 1;
            }
            if (whole) {
                unread = 0;
                ++i;
            }
            QThread::msleep(20);
        }
        std::printf("read %lld\n", records);
        return 0;
    }
    if (args.size() == 4 && args[1] == u"ask") {
        DiskSteps disk(QFileInfo(args[2]).path());
        char line[64];
        for (int i = 0; std::fgets(line, sizeof line, stdin); ++i) {
            F r;
            r.setText(F::Cognome, args[3]);
            r.setText(F::Nome, QString::number(i));
            try {
                std::printf("%d\n", saveRecord(args[2], r, std::nullopt, disk));
            } catch (const IoError& e) {
                std::printf("failed %d %s\n", int(e.kind()), e.what());
            }
            std::fflush(stdout);
        }
        return 0;
    }
    if (args.size() != 5 && args.size() != 6)
        return 2;
    SaveOptions options;
    if (args.size() == 6)
        options.lockWaitMs = args[5].toInt();
    const bool visits = args[1] == u"visits";
    const QString path = args[2];
    DiskSteps disk(QFileInfo(path).path());
    const int count = args[3].toInt();
    const QString tag = args[4];
    for (int i = 0; i < count; ++i) {
        try {
            int position;
            if (visits) {
                TSchedaVisita r;
                r.setText(TSchedaVisita::Cognome, tag);
                r.setText(TSchedaVisita::Nome, QString::number(i));
                position = saveRecord(path, r, std::nullopt, disk, options);
            } else {
                TSchedaAnagrafica r;
                r.setText(TSchedaAnagrafica::Cognome, tag);
                r.setText(TSchedaAnagrafica::Nome, QString::number(i));
                position = saveRecord(path, r, std::nullopt, disk, options);
            }
            std::printf("%d\n", position);
            std::fflush(stdout); // a desk killed midway has told what it saved
        } catch (const IoError& e) {
            std::printf("failed %d %s\n", int(e.kind()), e.what());
        }
    }
    std::fflush(stdout);
    return 0;
}
