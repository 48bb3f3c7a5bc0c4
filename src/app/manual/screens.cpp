// Takes the manual's pictures: each main window, rendered offscreen with a
// small sample of visits and visitors, saved as a PNG. Run by the build:
// quarvenda-screens <folder>
#include "app/TfrmAvvio.h"
#include "app/TfrmPassword.h"
#include "app/core/AccessPassword.h"
#include "app/core/DataFolderRule.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "common/DataFolder.h"
#include "common/IniFile.h"
#include "register/core/TSchedaVisita.h"
#include "register/windows/TfrmMenuRegistro.h"
#include "register/windows/TfrmNonUsciti.h"
#include "register/windows/TfrmRegistro.h"
#include "reports/windows/TfrmMenuRiepilogo.h"
#include "reports/windows/TfrmRiepilogo.h"
#include "reports/windows/TfrmStatistiche.h"
#include "validators/windows/TfrmCodFisc.h"
#include "widgets/Italian.h"
#include "widgets/JobRunner.h"
#include "widgets/Printing.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <cstdio>

using namespace quarvenda;

namespace {

// The sample's day: the windows that show "today" show this one.
class SampleClock : public Clock {
public:
    QDate today() const override { return {2026, 3, 12}; }
    // The hour is fixed too, so a window that shows the time gives the same picture on each run.
    QTime now() const override { return {10, 15, 0}; }
};

// No box is ever shown while the pictures are taken.
class QuietMessages : public MessageService {
public:
    void typed(QWidget*, MessageKind, const QString&) override {}
    void plain(QWidget*, const QString&) override {}
    // A window that asks for confirmation is refused, and one that asks for a text gets nullopt,
    // so no step waits for an operator.
    Answer ask(QWidget*, const QString&) override { return Answer::No; }
    std::optional<QString> input(QWidget*, const QString&, const QString&,
                                 const QString&) override {
        return std::nullopt;
    }
};

// openPath reports success although nothing is opened, so the caller sees no failure to report.
class NoOpener : public OpenService {
public:
    void open(const QString&) override {}
    bool openPath(const QString&) override { return true; }
};

// Both choices come back at once as Cancelled with an empty path, without waiting for a person.
class NoDialogs : public FileDialogService {
public:
    FileChoice openFile(QWidget*, const QString&, const QString&) override {
        return {FileChoice::Cancelled, {}};
    }
    FileChoice chooseFolder(QWidget*, const QString&) override {
        return {FileChoice::Cancelled, {}};
    }
};

// The windows take a Router by reference, so one has to exist. Its calls do nothing: main alone
// decides which window comes next.
class NoRouter : public Router {
public:
    void showResident(Resident) override {}
    void endProgram() override {}
};

// Read with fromLatin1 in writeSample, so the texts must stay plain ASCII: an accented letter
// saved as UTF-8 would come out as two characters.
struct Person {
    const char *surname, *name, *taxCode, *reason;
};

// Used for both the visits and the archive. The visits pick a person with a modulo of 5, which
// must follow the length of this table.
const Person kPeople[] = {
    {"Rossi", "Mario", "RSSMRA80A01H501U", "Riunione commerciale"},
    {"Bianchi", "Laura", "BNCLRA85M41F205Z", "Consegna materiale"},
    {"Esposito", "Giuseppe", "SPSGPP72C15F839K", "Convegno annuale"},
    {"Ferrari", "Anna", "FRRNNA90E50L219P", "Colloquio"},
    {"Romano", "Paolo", "RMNPLA68T10A944Q", "Manutenzione impianti"},
};

// Builds the two files in memory, one record's bytes straight after another's, and writes them at
// the end. The dates and times come from the loop counters, so the sample is the same on each run.
bool writeSample(const QString& folder) {
    using F = TSchedaVisita;
    QByteArray year;
    for (int month = 1; month <= 3; ++month) {
        // Gives 10 visits in January, 16 in February and 22 in March, 48 in all, so the months
        // differ from one another.
        for (int i = 0; i < 6 * month + 4; ++i) {
            const Person& p = kPeople[(i + month) % 5];
            // The days go 1, 3, 5 and so on up to a cap. In February i = 14 would give the 29th,
            // which 2026 lacks, so it becomes the 28th. In March the visits from i = 6 on all fall
            // on the 12th, the sample's day.
            const QDate day(2026, month, std::min(1 + i * 2, month == 3 ? 12 : 28));
            F v;
            v.setText(F::DataEnt, day.toString(QStringLiteral("dd/MM/yyyy")));
            // Hours run from 8 to 16 and minutes wrap at 60, both padded to two digits: i = 9
            // gives 08:03.
            v.setText(F::OraEnt, QStringLiteral("%1:%2")
                                     .arg(8 + i % 9, 2, 10, QChar(u'0'))
                                     .arg(i * 7 % 60, 2, 10, QChar(u'0')));
            v.setText(F::OperatoreEnt, QStringLiteral("Portineria"));
            v.setText(F::Cognome, QString::fromLatin1(p.surname));
            v.setText(F::Nome, QString::fromLatin1(p.name));
            v.setText(F::CodFisc, QString::fromLatin1(p.taxCode));
            v.setText(F::Motivo, QString::fromLatin1(p.reason));
            v.setText(F::Tessera, QString::number(10 + i));
            v.setText(F::TipoDoc, QStringLiteral("Carta d'identità"));
            v.setText(F::NumDoc, QStringLiteral("CA%1").arg(31000 + i * 37));
            v.setText(F::EnteRil, QStringLiteral("Comune di Milano"));
            // The last visits of the sample's day are still inside.
            const bool inside = day == QDate(2026, 3, 12) && i % 2 == 0;
            // A visit still inside is one whose three exit fields are left unset. On 12 March
            // these are the even values of i from 6 to 20, eight visits, which gives TfrmNonUsciti
            // something to list.
            if (!inside) {
                v.setText(F::DataUsc, day.toString(QStringLiteral("dd/MM/yyyy")));
                v.setText(F::OraUsc, QStringLiteral("%1:30").arg(10 + i % 8, 2, 10, QChar(u'0')));
                v.setText(F::OperatoreUsc, QStringLiteral("Portineria"));
            }
            year += v.bytes();
        }
    }
    using A = TSchedaAnagrafica;
    // One archive record for each person, with the same surname, name and tax code as in the
    // visits.
    QByteArray archive;
    for (const Person& p : kPeople) {
        A a;
        a.setText(A::Cognome, QString::fromLatin1(p.surname));
        a.setText(A::Nome, QString::fromLatin1(p.name));
        a.setText(A::CodFisc, QString::fromLatin1(p.taxCode));
        a.setText(A::ComuneRes, QStringLiteral("Milano"));
        a.setText(A::ProvRes, QStringLiteral("MI"));
        a.setText(A::Indirizzo, QStringLiteral("Via Torino 12"));
        a.setText(A::Cap, QStringLiteral("20123"));
        a.setText(A::TelCel, QStringLiteral("333 1234567"));
        a.setText(A::Email,
                  QStringLiteral("%1@esempio.it").arg(QString::fromLatin1(p.surname).toLower()));
        a.setText(A::TipoDoc, QStringLiteral("Carta d'identità"));
        a.setText(A::NumDoc, QStringLiteral("CA1234567"));
        // With 30 days of notice, the instalment of 1 April counts as due from 2 March, so on the
        // sample's day it is due by the rule in InstalmentRules.h. The total is four quarterly
        // instalments of 300,00.
        a.setText(A::Decorrenza, QStringLiteral("01/01/2026"));
        a.setText(A::Scadenza, QStringLiteral("01/04/2026"));
        a.setText(A::Preavviso, QStringLiteral("30"));
        a.setText(A::Totale, QStringLiteral("1.200,00"));
        a.setText(A::Frazionamento, QStringLiteral("Trimestrale"));
        a.setText(A::Rata, QStringLiteral("300,00"));
        archive += a.bytes();
    }
    // main opens the year file under this same name, so the two must change together.
    QFile y(QDir(folder).filePath(QStringLiteral("2026.vis")));
    QFile v(QDir(folder).filePath(QStringLiteral("Visitatori.pro")));
    // The second file is opened only after the first has taken all its bytes; a short write counts
    // as a failure.
    return y.open(QIODevice::WriteOnly) && y.write(year) == year.size() &&
           v.open(QIODevice::WriteOnly) && v.write(archive) == archive.size();
}

// Finds the button by its object name at any depth in the window. A missing one is reported on
// stderr but leaves the exit code alone, so the picture is still taken.
void click(QWidget* window, const char* name) {
    if (auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name)))
        button->click();
    else
        std::fprintf(stderr, "no %s\n", name);
}

// What the operator sees of a window: a resident window's panel, or the whole dialog.
bool save(QWidget* window, const QString& folder, const char* name) {
    window->show();
    // Lets the events queued by show be handled before the window is grabbed.
    QApplication::processEvents();
    QWidget* shown = window->findChild<QWidget*>(QStringLiteral("panPrincipale"));
    const QPixmap picture = (shown ? shown : window)->grab();
    return picture.save(QDir(folder).filePath(QString::fromLatin1(name) + QStringLiteral(".png")));
}

} // namespace

// Returns 2 when the preparation fails, 1 when a picture cannot be saved and 0 otherwise.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    installItalian(app);
    const QStringList args = app.arguments();
    // Removed with its contents when main ends. Declared ahead of the services and windows, it
    // outlives them.
    QTemporaryDir data;
    // The tests run in this order: the output folder is made, then the sample is written, then the
    // settings file. prepareDataFolder returns false when it keeps an existing file, which in a
    // new folder would mean something went wrong.
    if (args.size() != 2 || !QDir().mkpath(args[1]) || !data.isValid() ||
        !writeSample(data.path()) ||
        !prepareDataFolder({DataFolderChoice::Portable, data.path()}, QStringLiteral("x")))
        return 2;
    const QString out = args[1];

    // Services keeps pointers to these locals, so they are declared before the windows and
    // destroyed after them.
    const ProgramFolder folder(data.path());
    DiskSteps disk(data.path());
    SampleClock clock;
    QuietMessages messages;
    NoOpener opener;
    SystemPrintService printer(folder, clock, opener, messages, disk);
    NoDialogs files;
    IniFile settings(disk, folder.file(kSettingsFile));
    InlineExecutor jobs;
    Services services{folder, &clock, &messages, &opener, &printer, &files, &settings};
    services.jobs = &jobs;
    services.disk = &disk;
    NoRouter router;
    const QString year = folder.file(QStringLiteral("2026.vis"));
    // Joined with &=, which does not short-circuit: after a failed picture the others are still
    // taken.
    bool ok = true;

    TfrmPassword login(services, router, QStringLiteral("cortilemaggese"));
    ok &= save(&login, out, "accesso");
    TfrmAvvio menu(services, router);
    ok &= save(&menu, out, "menu");
    // Shared by TfrmMenuRegistro and TfrmNonUsciti, so it must outlive both.
    ExitDesk desk(services);
    TfrmMenuRegistro years(
        services, router, [](const QString&, const QString&) {}, &desk);
    ok &= save(&years, out, "anni");
    TfrmRegistro visit(services, router);
    // The window gets its file before it is shown and before cmdUltimo asks for a record.
    visit.setYearFile(year, QStringLiteral(" Quarvenda - Archivio Visite 2026"));
    visit.show();
    click(&visit, "cmdUltimo");
    ok &= save(&visit, out, "visita");
    TfrmNonUsciti inside(
        services, nullptr, year, [](const VisitTexts&, int) {}, &desk);
    ok &= save(&inside, out, "non_usciti");
    TfrmAnagrafica archive(services, router);
    // Shown before the click, since TfrmAnagrafica blanks its card in onShow. The show inside save
    // then finds the window already visible and leaves the loaded record in place.
    archive.show();
    click(&archive, "cmdPrimo");
    ok &= save(&archive, out, "anagrafica");
    TfrmMenuRiepilogo summaries(services, router);
    ok &= save(&summaries, out, "riepiloghi");
    // The range takes in all 22 March visits of the sample.
    TfrmRiepilogo summary(services, nullptr,
                          {year, QStringLiteral("01/03/2026"), QStringLiteral("12/03/2026"), {}});
    // Shown at the size of the other windows, not at the offscreen screen's.
    summary.show();
    // The state is cleared before resizing, because a size given to a maximised window may not
    // hold. The height matches the archive form, whose status line ends at 662 + 30 = 692.
    summary.setWindowState(Qt::WindowNoState);
    summary.resize(995, 692);
    ok &= save(&summary, out, "riepilogo");
    TfrmStatistiche chart(services, router);
    chart.show();
    // The year has to be in the box before btnApri is clicked.
    chart.findChild<QLineEdit*>(QStringLiteral("txtAnno"))->setText(QStringLiteral("2026"));
    click(&chart, "btnApri");
    ok &= save(&chart, out, "grafico");
    TfrmCodFisc check(services, nullptr);
    // The code of the first sample person, entered before the check is started.
    check.findChild<QLineEdit*>(QStringLiteral("txtCodFisc"))
        ->setText(QStringLiteral("RSSMRA80A01H501U"));
    click(&check, "btnControlla");
    ok &= save(&check, out, "codice_fiscale");
    return ok ? 0 : 1;
}
