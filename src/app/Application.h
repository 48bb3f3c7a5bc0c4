#pragma once

#include "AppLinks.h"
#include "register/windows/QuickExitDesk.h"
#include "widgets/ResidentWindow.h"
#include "widgets/ScannedTaxCode.h"

#include <array>
#include <functional>
#include <memory>

class QGuiApplication;

namespace quarvenda {

class KeyTimes;
class ScanCatcher;

// The application's name for the desktop: its entry and the windows' class,
// and then their icon (the logo), so that docks and task switchers group the
// windows under the entry and show the logo. The logo is drawn at every size
// a desktop asks for: it comes once the first window is on the screen.
void presentToDesktop(QGuiApplication& app);
void giveWindowsTheLogo(QGuiApplication& app);

// Creates the resident windows once, in their fixed order, and hands over
// between them by showing one and letting the other hide itself.
class Application : public Router {
public:
    Application(const Services& services, std::function<void()> quit);

    // The installation's password, shown to the operator in the login window.
    static QString initialPassword();
    ~Application() override;

    // Shows the first window of the run.
    void start();
    // From now on a card's code sent by a scanner registers its exit
    // wherever the focus is, and a health card's tax code goes to the
    // window that takes it; neither reaches a field.
    void catchScans(const KeyTimes& times);
    const ExitDesk& exitDesk() const { return m_exitDesk; }

    // The login window is made first, alone, so that it shows at once; the
    // others when it has been painted, or when one of them is first needed.
    ResidentWindow* window(Resident which);
    void createTheOthers();

    void showResident(Resident next) override;
    void endProgram() override;

private:
    void registerScannedExit(QWidget* window, const QString& code);
    ScannedTaxCode scannedTaxCode(const QString& keys) const;

    // The windows' services: the caller's, with the links between features.
    Services m_services;
    AppLinks m_links{m_services};
    ExitDesk m_exitDesk{m_services};
    std::unique_ptr<ScanCatcher> m_scans;
    std::array<std::unique_ptr<ResidentWindow>, 8> m_windows;
    std::function<void()> m_quit;
};

} // namespace quarvenda
