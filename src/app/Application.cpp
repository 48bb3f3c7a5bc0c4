/*
 * Owns the resident windows and ties them together. The constructor makes the login window alone;
 * createTheOthers() makes the rest, at the latest when window() is asked for one of them. The
 * register window, its menu and the scanner route share one exit desk. Scans caught by the
 * ScanCatcher either register an exit or go to the window that takes tax codes. The windows come
 * back here, through Router, to show another or to end the program.
 */
#include "Application.h"

#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmPassword.h"
#include "archive/windows/TfrmAnagrafica.h"
#include "archive/windows/TfrmTrovaClienti.h"
#include "privacy/windows/RetentionProposal.h"
#include "register/windows/TfrmMenuRegistro.h"
#include "register/windows/TfrmRegistro.h"
#include "reports/windows/TfrmMenuRiepilogo.h"
#include "reports/windows/TfrmStatistiche.h"
#include "validators/core/TaxCodeScan.h"
#include "widgets/Notice.h"
#include "widgets/ScanCatcher.h"

#include <QApplication>
#include <QPointer>

#include <QIcon>

namespace quarvenda {

void presentToDesktop(QGuiApplication& app) {
    app.setApplicationName(QStringLiteral("Quarvenda"));
    app.setApplicationVersion(QStringLiteral(QUARVENDA_VERSION));
    app.setDesktopFileName(QStringLiteral("it.quarvenda.Quarvenda"));
}

void giveWindowsTheLogo(QGuiApplication& app) {
    app.setWindowIcon(QIcon(QStringLiteral(":/pictures/logo.svg")));
}

Application::Application(const Services& given, std::function<void()> quit)
    : m_services(given), m_quit(std::move(quit)) {
    // The links must be in place before any window is made, since the windows are given m_services
    // and not the caller's services.
    m_services.links = &m_links;
    m_windows[size_t(Resident::Password)].reset(
        new TfrmPassword(m_services, *this, initialPassword(),
                         [this] { proposeAnonymisation(m_services, window(Resident::Avvio)); }));
}

// Safe to call repeatedly in the sense that only the first call makes windows: the start menu's
// slot is filled first and marks the set as made.
void Application::createTheOthers() {
    if (m_windows[size_t(Resident::Avvio)])
        return;
    const Services& services = m_services;
    auto put = [this](Resident which, ResidentWindow* window) {
        m_windows[size_t(which)].reset(window);
    };
    put(Resident::Avvio, new TfrmAvvio(services, *this));
    put(Resident::CambiaPassword, new TfrmCambiaPassword(services, *this));
    put(Resident::Anagrafica, new TfrmAnagrafica(services, *this));
    auto* registro = new TfrmRegistro(services, *this);
    // The capture refers to m_services itself and not to the local name, so it still holds when
    // the register calls it after this function has returned.
    registro->setVisitorFinder([&services](QWidget* opener, VisitorChoice choice,
                                           const QString& taxCode, VisitorHandBack handBack) {
        TfrmTrovaClienti search(services, opener, std::move(handBack));
        search.setChoice(choice);
        // A search opened without a code starts with no scan. With one, only the code is handed
        // over; sex and birth keep their defaults.
        if (!taxCode.isEmpty())
            search.takeTaxCode({.code = taxCode});
        search.exec();
    });
    registro->setExitDesk(&m_exitDesk);
    put(Resident::Registro, registro);
    // Made after the register window, because its callbacks hold that pointer. Both windows belong
    // to m_windows.
    auto* menu = new TfrmMenuRegistro(
        services, *this,
        [registro](const QString& path, const QString& caption) {
            registro->setYearFile(path, caption);
        },
        &m_exitDesk);
    menu->setScanForward([registro](const ScannedTaxCode& scan) { registro->takeTaxCode(scan); });
    put(Resident::MenuRegistro, menu);
    put(Resident::Statistiche, new TfrmStatistiche(services, *this));
    put(Resident::MenuRiepilogo, new TfrmMenuRiepilogo(services, *this));
}

// The pointer stays owned by m_windows; callers must not delete it.
ResidentWindow* Application::window(Resident which) {
    if (which != Resident::Password)
        createTheOthers();
    return m_windows[size_t(which)].get();
}

// Defined here, where ScanCatcher is a complete type, as its unique_ptr requires. Members go in
// reverse order of declaration, so the windows are destroyed before the exit desk and the links
// they use.
Application::~Application() = default;

QString Application::initialPassword() {
    return QStringLiteral(QUARVENDA_INITIAL_PASSWORD);
}

void Application::start() {
    showResident(Resident::Password);
}

void Application::catchScans(const KeyTimes& times) {
    // The two kinds of code are recognised side by side: keys are held as long as they may become
    // either, and the length limit is the larger of the two.
    ScanShape shape{
        .mayBecome =
            [](const QString& keys) {
                return mayBecomeScannedCode(keys) || mayBecomeScannedTaxCode(keys);
            },
        .isWhole =
            [](const QString& keys) { return isScannedCode(keys) || isScannedTaxCode(keys); },
        .longest = std::max(kLongestScannedCode, kTaxCodeLength)};
    // A visit's code registers its exit anywhere; a tax code goes to the
    // window that has a use for it, and is typed as it came everywhere else.
    ScanRoute route{.takes =
                        [](QWidget* window, const QString& code) {
                            return isScannedCode(code) || dynamic_cast<TaxCodeScanTaker*>(window);
                        },
                    .take =
                        [this](QWidget* window, const QString& code) {
                            if (isScannedCode(code))
                                registerScannedExit(window, code);
                            else if (auto* taker = dynamic_cast<TaxCodeScanTaker*>(window))
                                taker->takeTaxCode(scannedTaxCode(code));
                        }};
    // The route keeps `this`, which is sound only because the catcher is a member. In both of its
    // functions a visit's code is tested first, so it never reaches a tax code taker.
    m_scans = std::make_unique<ScanCatcher>(times, std::move(shape), std::move(route));
}

void Application::registerScannedExit(QWidget* window, const QString& code) {
    // The answer may come after the window has gone; the QPointer is then null and the answer is
    // dropped. So is one that wrote nothing.
    m_exitDesk.registerCode(window, code, [window = QPointer(window)](const QuickExit& done) {
        if (!done.written || !window)
            return;
        // A window with the quick exit shows the answer in its own line.
        const auto* field = window->findChild<QuickExitField*>();
        if (field && field->answerShown())
            return;
        showNotice(window, done.message);
    });
}

// The code is put in capitals before it is read. When no birth can be read from it, the code is
// still passed on, with sex and birth at their defaults.
ScannedTaxCode Application::scannedTaxCode(const QString& keys) const {
    ScannedTaxCode scan{.code = keys.toUpper()};
    if (const auto birth = birthOfTaxCode(scan.code, m_services.clock->today())) {
        scan.sex = birth->sex;
        scan.born = birth->born;
    }
    return scan;
}

void Application::showResident(Resident next) {
    window(next)->present();
}

// Hides the windows and does not close them: closing the start menu would run its backup again,
// and closing the password change would bring back the login window.
void Application::endProgram() {
    for (const auto& w : m_windows)
        if (w) // "Esci" may come before the others are made
            w->hide();
    m_quit();
}

} // namespace quarvenda
