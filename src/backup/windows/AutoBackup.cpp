#include "AutoBackup.h"

#include "app/core/AccessPassword.h"
#include "backup/core/Backup.h"
#include "backup/core/BackupSettings.h"
#include "common/IoError.h"
#include "widgets/JobRunner.h"

#include <QDir>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>

#include <memory>
#include <optional>

namespace quarvenda {

QString autoBackupFailedText(const QString& folder) {
    return QStringLiteral("Attenzione: la copia di sicurezza automatica di oggi non è stata "
                          "creata.\n\r\n\rAccertarsi che la cartella \"%1\" sia raggiungibile e "
                          "scrivibile, oppure crearne una dalla finestra Copia di sicurezza e "
                          "verifica archivi.")
        .arg(QDir::toNativeSeparators(folder));
}

void runAutoBackup(const Services& services, QWidget* parent) {
    BackupSettings settings;
    try {
        settings = readBackupSettings(*services.settings);
    } catch (const IoError&) {
        return;
    }
    const QDate today = services.clock->today();
    if (!autoBackupDue(settings, today))
        return;

    auto progress = std::make_shared<Progress>();
    auto made = std::make_shared<std::optional<QString>>();
    const QFuture<void> running = services.jobs->start(
        [progress, made, data = services.folder.path(), folder = settings.folder,
         when = QDateTime(today, services.clock->now())] {
            try {
                *made = writeBackup(data, kAccessFile, folder, when, progress.get());
            } catch (const IoError&) {
            }
        });
    if (!running.isFinished()) {
        QProgressDialog shown(QStringLiteral("Copia di sicurezza automatica in corso..."),
                              QString(), 0, 1000, parent);
        shown.setObjectName(QStringLiteral("dlgCopiaAutomatica"));
        shown.setWindowTitle(QStringLiteral(" Quarvenda"));
        shown.setWindowModality(Qt::ApplicationModal);
        shown.setMinimumDuration(300);
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, &shown, [&] {
            const qint64 total = progress->total();
            if (total > 0)
                shown.setValue(int(std::min<qint64>(999, progress->done() * 1000 / total)));
        });
        tick.start(100);
        QEventLoop wait;
        QFutureWatcher<void> watcher;
        QObject::connect(&watcher, &QFutureWatcher<void>::finished, &wait, &QEventLoop::quit);
        watcher.setFuture(running);
        if (!running.isFinished())
            wait.exec();
    }
    if (!*made) {
        services.messages->typed(parent, MessageKind::Warning,
                                 autoBackupFailedText(settings.folder));
        return;
    }
    try {
        writeLastBackup(*services.settings, today);
    } catch (const IoError&) {
    }
    pruneBackups(settings.folder, settings.keep);
}

} // namespace quarvenda
