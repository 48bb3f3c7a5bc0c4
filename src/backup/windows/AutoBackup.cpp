/*
 * Chains the automatic backup made on leaving: settings read, due check, background job, then the
 * day kept and old copies pruned. The early returns call `then` directly, while the job's two
 * endings go through `over`, which removes the dialog first. The job and the dialog share one
 * Progress, which the work is handed to fill and a timer polls.
 */
#include "AutoBackup.h"

#include "backup/core/Backup.h"
#include "backup/core/BackupSettings.h"
#include "backup/core/BackupTexts.h"
#include "common/DataFolder.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "widgets/JobRunner.h"

#include <QDir>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <memory>
#include <optional>

namespace quarvenda {

void runAutoBackup(const Services& services, QWidget* parent, std::function<void()> then) {
    BackupSettings settings;
    try {
        settings = readBackupSettings(*services.settings);
    } catch (const IoError& failure) {
        // No settings to go by: no backup on leaving, and the program ends.
        qCWarning(backupLog).noquote() << "backup settings not read:" << failureDetail(failure);
        then();
        return;
    }
    const QDate today = services.clock->today();
    if (!autoBackupDue(settings, today)) {
        then();
        return;
    }
    auto progress = std::make_shared<Progress>();
    // Shown only when the backup takes a while; the window's thread goes on
    // meanwhile, and the program ends once it is over.
    QPointer<QProgressDialog> shown = new QProgressDialog(
        QStringLiteral("Copia di sicurezza automatica in corso..."), QString(), 0, 1000, parent);
    shown->setObjectName(QStringLiteral("dlgCopiaAutomatica"));
    shown->setWindowTitle(QStringLiteral(" Quarvenda"));
    shown->setWindowModality(Qt::ApplicationModal);
    shown->setMinimumDuration(300);
    auto* tick = new QTimer(shown);
    QObject::connect(tick, &QTimer::timeout, shown, [shown, progress] {
        const qint64 total = progress->total();
        // In thousandths: 300 done of 1200 gives 250. It stops at 999 because a QProgressDialog
        // resets and hides itself on reaching its maximum, here 1000, while the job may still be
        // finishing. A total of 0 shows 0, which also avoids dividing by zero.
        shown->setValue(total > 0 ? int(std::min<qint64>(999, progress->done() * 1000 / total))
                                  : 0);
    });
    tick->start(100);
    // The QPointer is null if `parent` has already deleted the dialog, and deleting null does
    // nothing. The timer is the dialog's child and goes with it.
    const auto over = [shown, then] {
        delete shown.data();
        then();
    };
    runInBackground<QString>(
        *services.jobs, parent,
        [progress, disk = services.disk, folder = settings.folder,
         when = QDateTime(today, services.clock->now())] {
            return writeBackup(*disk, kSettingsFile, folder, when, progress.get());
        },
        [services, settings, today, over](const QString&) {
            try {
                writeLastBackup(*services.settings, today);
            } catch (const IoError& failure) {
                // The backup is made; the next leaving only makes another.
                qCWarning(backupLog).noquote()
                    << "the day of the last backup not kept:" << failureDetail(failure);
            }
            // Reached only once a new backup is written, so a failed one costs no older copy.
            pruneBackups(settings.folder, settings.keep);
            over();
        },
        [services, parent, folder = settings.folder, over](const IoError& failure) {
            services.messages->typed(parent, MessageKind::Warning,
                                     backupNotMadeText(failure, autoBackupFailedText(folder)));
            over();
        });
}

} // namespace quarvenda
