/*
 * Lets the user choose the backup folder, make or restore a copy, check the data files and print
 * the outcome. The slots gather what they need on the window's side, then give JobRunner a work
 * lambda and callbacks that receive its result or its failure. The work lambdas capture values
 * instead of `this`, and widgets are touched only in the callbacks. Outcomes land in one result
 * list, which is also the source for printing. The folder and the number of copies to keep are
 * mirrored in members that change only after the settings file has taken the new value.
 */
#include "TfrmBackup.h"

#include "backup/core/Backup.h"
#include "backup/core/BackupSettings.h"
#include "backup/core/BackupTexts.h"
#include "backup/core/Integrity.h"
#include "common/DataFolder.h"
#include "common/Dates.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "widgets/FormKit.h"
#include "widgets/JobRunner.h"
#include "widgets/KeyRules.h"
#include "widgets/ListReport.h"
#include "widgets/Palette.h"
#include "widgets/PictureButton.h"
#include "widgets/Printing.h"
#include "widgets/TfrmGuida.h"

#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>

namespace quarvenda {

namespace {

const QString kTitle = QStringLiteral("Copia di sicurezza e verifica archivi");
constexpr int kWidth = 760, kHeight = 620;

// Callers evaluate this in a lambda's capture list, so a job carries the moment it was started,
// however long it then runs.
QDateTime now(const Services& services) {
    return QDateTime(services.clock->today(), services.clock->now());
}

HelpTopic backupHelp() {
    return helpTopic(QStringLiteral(":/help/copia_sicurezza.txt"),
                     QStringLiteral("Copia di sicurezza · Archivi e verifiche"));
}

// What a restore is to read first: the backup's contents, or why it is refused.
struct Reading {
    // Empty exactly when the zip was refused; `refused` then holds the text to show.
    std::optional<BackupContents> contents;
    QString refused;
};

// The restore itself: where the data of before went, or why it was refused.
struct Restoring {
    std::optional<QString> safety; // none: stopped before anything changed
    // Tested before `safety`, since a refusal leaves `safety` empty too.
    QString refused;
};

} // namespace

// The order matters: the settings are read first because buildFolderSection() shows the folder and
// the number to keep, and the JobRunner comes last because it takes the finished list of controls
// that start work. The slots use m_jobs and m_lstRisultato, which are both set by the time the
// constructor returns.
TfrmBackup::TfrmBackup(const Services& services, QWidget* parent)
    : PerUseWindow(QStringLiteral("TfrmBackup"), QStringLiteral(" ") + kTitle,
                   QSize(kWidth, kHeight), {palette::kPanel, palette::kPanel}, services, parent) {
    BackupSettings settings;
    try {
        settings = readBackupSettings(*m_services.settings);
    } catch (const IoError& failure) {
        // Unreadable settings: the window starts from the defaults.
        qCWarning(backupLog).noquote() << "backup settings not read:" << failureDetail(failure);
    }
    m_folder = settings.folder;
    m_keep = settings.keep;

    addTitleBand(this, kTitle, kWidth);
    buildIntro();
    QList<QWidget*> startsWork = buildFolderSection();
    startsWork += buildActions();
    m_lstRisultato = addResultList(this, kTitle, QRect(20, 262, kWidth - 40, 290));
    startsWork += buildFoot();
    m_jobs = new JobRunner(services, this, QRect(120, 390, 520, 34), startsWork);
}

void TfrmBackup::buildIntro() {
    auto* hint = addLabel(
        this, QStringLiteral("lblIstruzioni"),
        QStringLiteral("Una copia di sicurezza raccoglie in un file .zip gli archivi delle visite, "
                       "l'archivio anagrafico, le impostazioni e le cartelle abbinate alle schede. "
                       "Scelta la cartella delle copie, il programma ne crea una all'uscita, una "
                       "volta al giorno."),
        QRect(20, 56, kWidth - 40, 44), QFont(QStringLiteral("Verdana"), 9));
    hint->setWordWrap(true);
}

// The folder of the copies and how many automatic ones it keeps.
QList<QWidget*> TfrmBackup::buildFolderSection() {
    // Returns the choose button alone: the number field saves its value directly in keepEdited(),
    // without a job.
    addSection(this, QStringLiteral("shpCartella"),
               QStringLiteral("Cartella delle copie di sicurezza"),
               QRect(20, 106, kWidth - 40, 94));
    m_lblCartella =
        addLabel(this, QStringLiteral("lblCartella"),
                 m_folder.isEmpty() ? kNoBackupFolder : QDir::toNativeSeparators(m_folder),
                 QRect(35, 134, 560, 26), verdanaBold(9));
    auto* scegli = addButton(this, QStringLiteral("btnScegli"), QStringLiteral("Scegli..."),
                             QRect(605, 130, 120, 32));
    auto* keepLabel = addLabel(this, QStringLiteral("lblConserva"),
                               QStringLiteral("Copie automatiche conservate:"),
                               QRect(35, 166, 260, 26), QFont(QStringLiteral("Verdana"), 9));
    m_txtConserva =
        addEdit(this, QStringLiteral("txtConserva"), 3, QRect(300, 165, 60, 28), verdanaBold(10));
    m_txtConserva->setText(QString::number(m_keep));
    m_txtConserva->setAlignment(Qt::AlignCenter);
    keepLabel->setBuddy(m_txtConserva);
    DigitOnlyFilter::install(m_txtConserva);
    TextRule::install(m_txtConserva, {FieldRule::Digits});
    // The number is taken when the field loses the focus, not at each key, so typing 12 over 5
    // does not first save 1.
    FocusOutHook::install(m_txtConserva, [this] { keepEdited(); });
    connect(scegli, &QPushButton::clicked, this, &TfrmBackup::btnScegliClick);
    return {scegli};
}

// Make a copy, restore one, check the files.
QList<QWidget*> TfrmBackup::buildActions() {
    auto* copia = addButton(this, QStringLiteral("btnCopia"), QStringLiteral("Crea copia"),
                            QRect(20, 212, 230, 38));
    auto* ripristina =
        addButton(this, QStringLiteral("btnRipristina"), QStringLiteral("Ripristina una copia..."),
                  QRect(265, 212, 230, 38));
    auto* verifica = addButton(this, QStringLiteral("btnVerifica"),
                               QStringLiteral("Verifica archivi"), QRect(510, 212, 230, 38));
    for (QPushButton* b : {copia, ripristina, verifica})
        b->setFont(verdanaBold(10));
    connect(copia, &QPushButton::clicked, this, &TfrmBackup::btnCopiaClick);
    connect(ripristina, &QPushButton::clicked, this, &TfrmBackup::btnRipristinaClick);
    connect(verifica, &QPushButton::clicked, this, &TfrmBackup::btnVerificaClick);
    return {copia, ripristina, verifica};
}

// Help, print and close.
QList<QWidget*> TfrmBackup::buildFoot() {
    PictureButton* guida = addHelpButton(this, QPoint(20, 566));
    auto* stampa = addButton(this, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                             QRect(470, 568, 130, 36));
    auto* chiudi = addButton(this, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                             QRect(610, 568, 130, 36));
    connect(stampa, &QPushButton::clicked, this, &TfrmBackup::btnStampaClick);
    connect(guida, &PictureButton::clicked, this,
            [this] { openHelp(m_services, this, backupHelp()); });
    connect(chiudi, &QPushButton::clicked, this, &QDialog::accept);
    // Help and close are left out of the controls that start work, as neither runs a job.
    return {stampa};
}

QStringList TfrmBackup::lines() const {
    return listLines(m_lstRisultato);
}

// Replaces the whole list, so what is shown, and printed, belongs to the latest result alone.
void TfrmBackup::showLines(const QStringList& lines) {
    m_lstRisultato->clear();
    m_lstRisultato->addItems(lines);
}

void TfrmBackup::btnScegliClick() {
    const FileChoice choice =
        m_services.files->chooseFolder(this, QStringLiteral("Cartella delle copie di sicurezza"));
    if (choice.outcome != FileChoice::Chosen)
        return;
    // The settings are written before the member and the label change. If the write fails, the
    // window goes on with the folder it had, which is still the one on file.
    try {
        writeBackupFolder(*m_services.settings, choice.path);
    } catch (const IoError& failure) {
        qCWarning(backupLog).noquote() << "backup folder not kept:" << failureDetail(failure);
        m_services.messages->typed(this, MessageKind::Warning, backupFailedText(choice.path));
        return;
    }
    m_folder = choice.path;
    m_lblCartella->setText(QDir::toNativeSeparators(m_folder));
}

// Accepts whole numbers from 1 up. An empty field, or 0, puts the number in force back without a
// message; an unchanged number returns before the settings are written.
void TfrmBackup::keepEdited() {
    bool ok = false;
    const int keep = m_txtConserva->text().trimmed().toInt(&ok);
    if (!ok || keep < 1) {
        m_txtConserva->setText(QString::number(m_keep));
        return;
    }
    if (keep == m_keep)
        return;
    try {
        writeBackupKeep(*m_services.settings, keep);
        // Set only after the write, so when it throws m_keep still holds the old number and the
        // handler can put it back in the field.
        m_keep = keep;
    } catch (const IoError& failure) {
        qCWarning(backupLog).noquote() << "backups to keep not kept:" << failureDetail(failure);
        m_txtConserva->setText(QString::number(m_keep));
    }
}

// Goes through the same choice as the button, so a folder picked here is also saved. A cancelled
// choice or a failed write leaves m_folder empty, and callers must stop on that.
QString TfrmBackup::backupFolder() {
    if (m_folder.isEmpty())
        btnScegliClick();
    return m_folder;
}

void TfrmBackup::btnCopiaClick() {
    const QString folder = backupFolder();
    if (folder.isEmpty())
        return;
    // The folder and the time are copied into the work, so a later change in the window cannot
    // reach a copy under way. The folder is captured again for the failure text, which names the
    // one this job used.
    m_jobs->run<QString>(
        [disk = m_services.disk, folder, when = now(m_services)](Progress& progress) {
            return writeBackup(*disk, kSettingsFile, folder, when, &progress);
        },
        [this](QString path) {
            showLines({QStringLiteral("Copia creata: ") + QFileInfo(path).fileName()});
            m_services.messages->typed(this, MessageKind::Information, backupMadeText(path));
        },
        [this, folder](const IoError& failure) {
            m_services.messages->typed(this, MessageKind::Warning,
                                       backupNotMadeText(failure, backupFailedText(folder)));
        });
}

// Lists a heading with the backup's date and time, then one line per entry, its name padded to 40
// columns. An entry without a record count shows its size with Italian grouping, as 1234567 gives
// "1.234.567 byte". With 12 records and no tail it reads "12 schede"; with a tail of 30, "12
// schede più un frammento di 30 byte". `records` is dereferenced only after the first test has
// found it set.
void TfrmBackup::showContents(const QString& zip, const BackupContents& contents) {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QStringList lines{QStringLiteral("%1: copia del %2 alle %3")
                          .arg(QFileInfo(zip).fileName(), dateText(contents.made.date()),
                               longTimeText(contents.made.time()))};
    for (const BackupEntry& entry : contents.entries)
        lines << QStringLiteral("   %1  %2")
                     .arg(entry.name, -40)
                     .arg(!entry.records ? italian.toString(entry.size) + QStringLiteral(" byte")
                          : entry.tail == 0
                              ? QStringLiteral("%1 schede").arg(*entry.records)
                              : QStringLiteral("%1 schede più un frammento di %2 byte")
                                    .arg(*entry.records)
                                    .arg(entry.tail));
    showLines(lines);
}

// Works in two jobs with a question between them: the first only reads the zip and lists its
// contents, the second restores it. Answering No ends after the first, with the contents still
// listed. The backup folder is required beforehand because restoreBackup() is given it along with
// the zip.
void TfrmBackup::btnRipristinaClick() {
    const QString folder = backupFolder();
    if (folder.isEmpty())
        return;
    const FileChoice choice =
        m_services.files->openFile(this, QStringLiteral("Ripristina una copia di sicurezza"),
                                   QStringLiteral("Copie di sicurezza (*.zip)"));
    if (choice.outcome != FileChoice::Chosen)
        return;
    const QString zip = choice.path;
    m_jobs->run<Reading>(
        [zip](Progress&) {
            // A refusal is caught inside the work and returned as a result, so its own text
            // reaches the user. An IoError is left to pass and ends in the failure callback with
            // the general message.
            try {
                return Reading{readBackup(zip, kSettingsFile), {}};
            } catch (const BackupRefused& refused) {
                // Its text may name a file of a linked folder: the log only counts it.
                qCWarning(backupLog) << "a zip was refused for a restore";
                return Reading{std::nullopt, refused.text()};
            }
        },
        [this, zip, folder](Reading reading) {
            // Must come before showContents(), which is given the dereferenced optional.
            if (!reading.contents) {
                m_services.messages->typed(this, MessageKind::Warning, reading.refused);
                return;
            }
            // Listed before the question, so the user can see the copy's date and files while
            // deciding.
            showContents(zip, *reading.contents);
            if (m_services.messages->ask(this, kRestoreAsk) == Answer::No)
                return;
            // To its end: "Annulla" is heard between two files, before any
            // is swapped in, and the window waits for the answer.
            m_jobs->runToEnd<Restoring>(
                [zip, folder, when = now(m_services), disk = m_services.disk](Progress& progress) {
                    // Refusals can still come here although the zip was read once already:
                    // restoreBackup() opens it again by path and can throw BackupRefused itself.
                    // As in the reading, the refusal travels back as a value.
                    try {
                        return Restoring{
                            restoreBackup(zip, *disk, kSettingsFile, folder, when, &progress), {}};
                    } catch (const BackupRefused& refused) {
                        qCWarning(backupLog) << "a restore was refused part-way";
                        return Restoring{{}, refused.text()};
                    }
                },
                [this](Restoring restored) {
                    // Three endings, and their order counts. A refusal has no `safety` either, so
                    // testing that first would report it as a stop asked for by the user. Only
                    // when both tests fail is there a path to give to restoreDoneText().
                    if (!restored.refused.isEmpty())
                        m_services.messages->typed(this, MessageKind::Warning, restored.refused);
                    else if (!restored.safety)
                        m_services.messages->typed(this, MessageKind::Information, kRestoreStopped);
                    else
                        m_services.messages->typed(this, MessageKind::Information,
                                                   restoreDoneText(*restored.safety));
                },
                [this](const IoError&) {
                    m_services.messages->typed(this, MessageKind::Warning, kRestoreFailed);
                });
        },
        [this](const IoError&) {
            m_services.messages->typed(this, MessageKind::Warning, kRestoreFailed);
        });
}

// The folder path, the year and the disk are taken from the services before the job starts, so the
// check keeps to the year of the click even if it runs past midnight.
void TfrmBackup::btnVerificaClick() {
    m_jobs->run<IntegrityReport>(
        [data = m_services.folder.path(), year = m_services.clock->today().year(),
         disk = m_services.disk](Progress& progress) {
            return checkDataFolder(data, year, *disk, &progress);
        },
        [this](IntegrityReport report) {
            // A closing line sums up the report, so the list is not empty even when nothing was
            // found: 3 faults add "Problemi trovati: 3."
            report.lines << (report.faults == 0
                                 ? QStringLiteral("Nessun problema trovato.")
                                 : QStringLiteral("Problemi trovati: %1.").arg(report.faults));
            showLines(report.lines);
        });
}

void TfrmBackup::btnStampaClick() {
    if (m_lstRisultato->count() == 0) {
        m_services.messages->typed(this, MessageKind::Warning, kNothingToPrint);
        return;
    }
    // The lines and the date are captured at the click, so the report is built from that copy
    // without reading the list widget again.
    printInJob(m_services, *m_jobs, this, kTitle,
               [lines = LineList(this->lines()), date = dateText(m_services.clock->today())] {
                   return listReport(kTitle, lines, date);
               });
}

} // namespace quarvenda
