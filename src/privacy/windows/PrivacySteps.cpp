#include "PrivacySteps.h"

#include "common/IoError.h"
#include "widgets/FeatureLinks.h"
#include "widgets/JobRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

namespace quarvenda {

const QString kBackupFirst = QStringLiteral(
    "I dati personali cancellati non si possono recuperare se non da una copia di sicurezza "
    "fatta prima.\n\r\n\rSi vuole creare ora una copia di sicurezza degli archivi?");

QString italianNumber(qint64 count) {
    return QLocale(QLocale::Italian, QLocale::Italy).toString(count);
}

QString visitsText(qint64 count) {
    return italianNumber(count) +
           (count == 1 ? QStringLiteral(" visita") : QStringLiteral(" visite"));
}

Message anonymisedMessage(const AnonymiseAllResult& result) {
    const QString done = QStringLiteral("Visite anonimizzate: %1.").arg(italianNumber(result.done));
    if (result.complete)
        return Message::typed(
            MessageKind::Information,
            result.stopped ? QStringLiteral("Anonimizzazione interrotta.\n\r\n\r") + done : done);
    const QString file = QFileInfo(result.failedFile).fileName();
    if (result.damaged)
        return Message::typed(
            MessageKind::Warning,
            QStringLiteral("Attenzione: l'anonimizzazione si è interrotta sull'archivio \"%1\", "
                           "dove una visita potrebbe essere rimasta danneggiata.\n\r\n\r%2\n\r\n\r"
                           "Verificare gli archivi dalla finestra Copia di sicurezza e verifica "
                           "archivi e, se necessario, ripristinare una copia di sicurezza.")
                .arg(file, done));
    return Message::typed(
        MessageKind::Warning,
        QStringLiteral("Attenzione: l'anonimizzazione si è interrotta sull'archivio \"%1\"; le "
                       "visite non ancora anonimizzate sono rimaste come erano.\n\r\n\r%2\n\r\n\r"
                       "Accertarsi che nessun'altra postazione stia salvando e di possedere i "
                       "privilegi di scrittura nella cartella dei dati, poi ripetere l'operazione.")
            .arg(file, done));
}

void offerBackup(const Services& services, QWidget* parent) {
    if (services.messages->ask(parent, kBackupFirst) == Answer::No)
        return;
    if (services.links)
        services.links->openBackup(parent);
}

void anonymiseInJob(const Services& services, JobRunner& jobs, QWidget* parent,
                    const QList<YearVisits>& years, const VisitSelection& selected,
                    std::function<void()> after) {
    jobs.runToEnd<AnonymiseAllResult>(
        [years, selected, disk = services.disk](Progress& progress) {
            return anonymiseYears(years, selected, *disk, &progress);
        },
        [&services, parent, after](AnonymiseAllResult result) {
            services.messages->show(parent, anonymisedMessage(result));
            if (after)
                after();
        });
}

} // namespace quarvenda
