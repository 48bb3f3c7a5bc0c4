/*
 * Lets the operator count and anonymise old visits and set how long personal data is kept. The
 * constructor reads the retention period, builds the sections and gives the controls to hold to a
 * JobRunner, through which the counting and anonymising run. A typed day goes through chosenDay to
 * count, which fills the list and, if asked to go on and something was found, passes the years to
 * anonymise. That asks about dated and undated visits apart, starts anonymiseInJob and has the
 * list counted again. The retention period is separate from this path and is saved as its field is
 * left.
 */
#include "TfrmPrivacy.h"

#include "PrivacySteps.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "privacy/core/PrivacyTexts.h"
#include "register/core/Retention.h"
#include "widgets/FeatureLinks.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/KeyRules.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/TfrmGuida.h"

#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace quarvenda {

namespace {

const QString kTitle = QStringLiteral("Protezione dei dati personali");
constexpr int kWidth = 760, kHeight = 620;

HelpTopic privacyHelp() {
    return helpTopic(QStringLiteral(":/help/protezione_dati.txt"),
                     QStringLiteral("Protezione dei dati personali · Archivi e verifiche"));
}

QFont plainFont() {
    return QFont(QStringLiteral("Verdana"), 9);
}

} // namespace

TfrmPrivacy::TfrmPrivacy(const Services& services, QWidget* parent, std::optional<QDate> day)
    : PerUseWindow(QStringLiteral("TfrmPrivacy"), QStringLiteral(" ") + kTitle,
                   QSize(kWidth, kHeight), {palette::kPanel, palette::kPanel}, services, parent) {
    // This comes before the sections are built, because buildRetentionSection puts m_months in its
    // field. After a failed read m_months keeps its 0, which the label beside the field explains
    // as no limit.
    try {
        m_months = readRetentionMonths(*m_services.settings);
    } catch (const IoError& failure) {
        // Unreadable settings: no limit is shown, and none is written unless typed.
        qCWarning(privacyLog).noquote() << "retention not read:" << failureDetail(failure);
    }

    addTitleBand(this, kTitle, kWidth);
    buildIntro();
    // A control that must be held during a job has to be in this list before the JobRunner below
    // is given it.
    QList<QWidget*> held = buildAnonymiseSection();
    held += buildRetentionSection();
    m_lstRisultato = addResultList(this, kTitle, QRect(20, 296, kWidth - 40, 256));
    held += buildFoot();
    // Closing is held too: an anonymisation under way tells what it did first.
    m_jobs = new JobRunner(services, this, QRect(120, 400, 520, 34), held);

    // Counting uses both m_lstRisultato and m_jobs, so it has to come last. The empty function
    // makes it a count only: opening on a day asks nothing.
    if (day) {
        m_txtData->setText(dateText(*day));
        count(*day, {});
    }
}

void TfrmPrivacy::buildIntro() {
    auto* hint = addLabel(
        this, QStringLiteral("lblIstruzioni"),
        QStringLiteral("Una visita anonimizzata perde cognome, nome, codice fiscale, tessera, "
                       "documento, cellulare e note; restano date, ore, operatori e motivo, così "
                       "che riepiloghi e statistiche non cambiano. L'operazione non si può "
                       "annullare."),
        QRect(20, 56, kWidth - 40, 44), plainFont());
    hint->setWordWrap(true);
}

// The day before which visits are counted and anonymised.
QList<QWidget*> TfrmPrivacy::buildAnonymiseSection() {
    addSection(this, QStringLiteral("shpAnonimizza"), QStringLiteral("Anonimizza le visite"),
               QRect(20, 106, kWidth - 40, 100));
    auto* dayLabel = addLabel(this, QStringLiteral("lblData"),
                              QStringLiteral("Anonimizza le visite registrate prima del"),
                              QRect(35, 134, 330, 28), plainFont());
    m_txtData =
        addEdit(this, QStringLiteral("txtData"), 10, QRect(370, 133, 120, 30), verdanaBold(10));
    m_txtData->setAlignment(Qt::AlignCenter);
    m_txtData->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    dayLabel->setBuddy(m_txtData);
    auto* conta = addButton(this, QStringLiteral("btnConta"), QStringLiteral("Conta le visite"),
                            QRect(505, 131, 220, 34));
    auto* anonimizza = addButton(this, QStringLiteral("btnAnonimizza"),
                                 QStringLiteral("Anonimizza..."), QRect(505, 168, 220, 34));
    anonimizza->setFont(verdanaBold(10));
    connect(conta, &QPushButton::clicked, this, &TfrmPrivacy::btnContaClick);
    connect(anonimizza, &QPushButton::clicked, this, &TfrmPrivacy::btnAnonimizzaClick);
    // The day field is held along with the two buttons, so that the day on screen stays the one
    // the job is working on.
    return {conta, anonimizza, m_txtData};
}

// How long visits keep their personal data.
QList<QWidget*> TfrmPrivacy::buildRetentionSection() {
    addSection(this, QStringLiteral("shpConserva"), QStringLiteral("Periodo di conservazione"),
               QRect(20, 214, kWidth - 40, 70));
    auto* keepLabel = addLabel(this, QStringLiteral("lblConserva"),
                               QStringLiteral("Conserva i dati personali delle visite per"),
                               QRect(35, 242, 330, 28), plainFont());
    m_txtMesi =
        addEdit(this, QStringLiteral("txtMesi"), 3, QRect(370, 241, 60, 30), verdanaBold(10));
    m_txtMesi->setAlignment(Qt::AlignCenter);
    m_txtMesi->setText(QString::number(m_months));
    keepLabel->setBuddy(m_txtMesi);
    DigitOnlyFilter::install(m_txtMesi);
    TextRule::install(m_txtMesi, {FieldRule::Digits});
    // The period has no save button: leaving the field is what calls monthsEdited, which also
    // deals with a field left empty.
    FocusOutHook::install(m_txtMesi, [this] { monthsEdited(); });
    addLabel(this, QStringLiteral("lblMesi"), QStringLiteral("mesi (0 = senza limite)"),
             QRect(440, 242, 290, 28), plainFont());
    return {m_txtMesi};
}

// Help, a backup and close.
QList<QWidget*> TfrmPrivacy::buildFoot() {
    PictureButton* guida = addHelpButton(this, QPoint(20, 566));
    auto* copia = addButton(this, QStringLiteral("btnCopia"),
                            QStringLiteral("Copia di sicurezza..."), QRect(390, 568, 210, 36));
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(610, 568, 130, 36));
    connect(copia, &QPushButton::clicked, this, &TfrmPrivacy::btnCopiaClick);
    connect(guida, &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, privacyHelp()); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    // The help button is left out of the list, so it is not among the held controls.
    return {copia, chiudi};
}

QStringList TfrmPrivacy::lines() const {
    return listLines(m_lstRisultato);
}

// Today itself is accepted and only later days are refused. As the selection takes visits entered
// before the day, choosing today leaves today's visits out. An accepted day is written back in the
// form dateText gives, so the field shows the date as it was understood.
std::optional<QDate> TfrmPrivacy::chosenDay() {
    const QDate today = m_services.clock->today();
    const std::optional<QDate> day = readDate(m_txtData->text().trimmed(), today.year());
    if (!day) {
        m_services.messages->typed(this, MessageKind::Warning, kDayForm);
    } else if (*day > today) {
        m_services.messages->typed(this, MessageKind::Warning, kDayInTheFuture);
    } else {
        m_txtData->setText(dateText(*day));
        return day;
    }
    // Both refusals end here, once the warning has been given: the whole text is selected, so
    // typing replaces it.
    m_txtData->setFocus();
    m_txtData->selectAll();
    return std::nullopt;
}

// Returns before the result is known: the list is emptied at once and filled when the job ends. An
// empty `then` means show only. Otherwise `then` gets the years, but only if at least one dated or
// undated visit was found and the count did not fail.
void TfrmPrivacy::count(const QDate& day, std::function<void(QList<YearVisits>)> then) {
    m_lstRisultato->clear();
    m_jobs->run<QList<YearVisits>>(
        [day, disk = m_services.disk](Progress& progress) {
            // No last year is given here, whereas proposeAnonymisation passes the cutoff's year to
            // keep its count short.
            return countVisits(enteredBeforeDay(day), *disk, std::nullopt, &progress);
        },
        [this, day, then](QList<YearVisits> years) {
            const qint64 total = totalVisits(years);
            QStringList lines{QStringLiteral("Visite registrate prima del %1 con i dati della "
                                             "persona:")
                                  .arg(dateText(day))};
            for (const YearVisits& y : years) {
                // The width of -12 pads the name on the right to twelve characters so that the
                // counts line up; a longer name is not cut. "Totale" below gets six spaces in the
                // same way.
                lines << QStringLiteral("   %1  %2")
                             .arg(QFileInfo(y.path).fileName(), -12)
                             .arg(visitsText(y.count));
            }
            lines << QStringLiteral("   %1  %2")
                         .arg(QStringLiteral("Totale"), -12)
                         .arg(visitsText(total));
            // No day takes these: they are shown, and asked for, apart.
            const qint64 undated = totalUndated(years);
            if (undated > 0) {
                lines << QStringLiteral("Visite con i dati della persona e una data d'ingresso "
                                        "non valida:");
                for (const YearVisits& y : years)
                    if (y.undated > 0)
                        lines << QStringLiteral("   %1  %2")
                                     .arg(QFileInfo(y.path).fileName(), -12)
                                     .arg(visitsText(y.undated));
            }
            m_lstRisultato->addItems(lines);
            // A plain count stops here, so finding nothing is told in a message box only to
            // someone who asked to anonymise.
            if (!then)
                return;
            if (total == 0 && undated == 0) {
                m_services.messages->typed(this, MessageKind::Information,
                                           nothingToAnonymise(dateText(day)));
                return;
            }
            // This runs inside the job's own result callback, and anonymise may start the next job
            // on the same m_jobs from here.
            then(years);
        },
        [this](const IoError& failure) {
            // The list stays empty after a failed count and `then` is not called, so nothing is
            // anonymised on the strength of a partial count.
            m_services.messages->typed(this, MessageKind::Warning,
                                       yearNotReadWhole(QFileInfo(failure.subject()).fileName()));
        });
}

void TfrmPrivacy::btnContaClick() {
    if (const std::optional<QDate> day = chosenDay())
        count(*day, {});
}

void TfrmPrivacy::btnAnonimizzaClick() {
    const std::optional<QDate> day = chosenDay();
    if (!day)
        return;
    // The day is copied into the callback, because this method has returned by the time the count
    // ends.
    count(*day, [this, day = *day](QList<YearVisits> years) { anonymise(day, years); });
}

// Asks up to two questions after the backup offer. With 12 dated and 3 undated visits, No to the
// first ends everything and the undated are not asked about; Yes and then No takes the 12; Yes
// twice takes all 15. With no dated visits the first question is skipped and the second decides
// alone.
void TfrmPrivacy::anonymise(const QDate& day, const QList<YearVisits>& years) {
    offerBackup(m_services, this);
    const qint64 dated = totalVisits(years);
    const qint64 undated = totalUndated(years);
    const QString question = askAnonymiseBefore(dateText(day), visitsText(dated));
    if (dated > 0 && m_services.messages->ask(this, question) == Answer::No)
        return;
    const QString undatedQuestion = askAnonymiseUndated(visitsText(undated), dateText(day));
    const bool withUndated =
        undated > 0 && m_services.messages->ask(this, undatedQuestion) == Answer::Yes;
    if (dated == 0 && !withUndated)
        return;
    QList<YearVisits> taken = years;
    // The counts must match the selection passed below: a year with 4 dated and 2 undated visits
    // goes on as 6 if the undated are included, and as 4 if not.
    for (YearVisits& y : taken)
        y.count += withUndated ? y.undated : 0;
    // The follow-up counts the same day again, so the list shows what is left even after a stopped
    // or broken run. Its empty function keeps that count from leading back to anonymise.
    anonymiseInJob(m_services, *m_jobs, this, taken,
                   withUndated ? eitherOf(enteredBeforeDay(day), undatedVisits())
                               : enteredBeforeDay(day),
                   [this, day] { count(day, {}); });
}

void TfrmPrivacy::btnCopiaClick() {
    m_services.links->openBackup(this);
}

// Text that is no number, an empty field included, is put back to the last known period. A number
// is rewritten in its plain form, so "036" becomes 36, and is saved only if it differs from
// m_months. Passing through the field without a change therefore writes nothing, even when the
// settings could not be read at the start.
void TfrmPrivacy::monthsEdited() {
    bool ok = false;
    const int months = m_txtMesi->text().trimmed().toInt(&ok);
    if (!ok) {
        m_txtMesi->setText(QString::number(m_months));
        return;
    }
    m_txtMesi->setText(QString::number(months));
    if (months == m_months)
        return;
    try {
        // m_months changes only after the write has succeeded, so the handler below can still put
        // the old value back in the field.
        writeRetentionMonths(*m_services.settings, months);
        m_months = months;
    } catch (const IoError& failure) {
        qCWarning(privacyLog).noquote() << "retention not kept:" << failureDetail(failure);
        m_txtMesi->setText(QString::number(m_months));
        m_services.messages->typed(this, MessageKind::Warning, kRetentionNotSaved);
    }
}

} // namespace quarvenda
