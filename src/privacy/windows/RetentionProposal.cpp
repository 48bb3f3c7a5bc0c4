#include "RetentionProposal.h"

#include "PrivacySteps.h"
#include "TfrmPrivacy.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "register/core/Retention.h"

namespace quarvenda {

void proposeAnonymisation(const Services& services, QWidget* parent) {
    std::optional<QDate> cutoff;
    qint64 total = 0;
    try {
        const int months = readRetentionMonths(*services.settings);
        cutoff = retentionCutoff(months, services.clock->today());
        if (!cutoff)
            return;
        // Only the years up to the cutoff's: the start menu waits for this.
        total = totalVisits(
            countVisits(services.folder.path(), enteredBeforeDay(*cutoff), cutoff->year()));
    } catch (const IoError&) {
        return; // the privacy window tells what cannot be read
    }
    if (total == 0)
        return;
    const QString question =
        QStringLiteral("Visite registrate prima del %1 che conservano ancora i dati personali "
                       "dei Visitatori oltre il periodo di conservazione stabilito: %2.\n\r\n\r"
                       "Si vuole aprire la finestra Protezione dei dati personali per "
                       "anonimizzarle?")
            .arg(dateText(*cutoff), italianNumber(total));
    if (services.messages->ask(parent, question) == Answer::No)
        return;
    TfrmPrivacy window(services, parent, cutoff);
    window.exec();
}

} // namespace quarvenda
