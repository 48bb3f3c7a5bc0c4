#pragma once

#include "Services.h"

#include <QWidget>

class QScrollArea;

namespace quarvenda {

// The resident windows, in the order start-up creates them.
enum class Resident {
    Password,
    Avvio,
    CambiaPassword,
    Anagrafica,
    Registro,
    MenuRegistro,
    Statistiche,
    MenuRiepilogo,
};

// Hands over between resident windows: shows the next one; the caller hides
// itself afterwards.
class Router {
public:
    virtual ~Router() = default;
    virtual void showResident(Resident next) = 0;
    virtual void endProgram() = 0;
};

// A window created once at start-up and shown and hidden from then on. Its
// on-show step runs at every arrival; its on-close step decides where to go.
// The content lies on a centred panel of 995 x 692 over a gradient.
class ResidentWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr QSize kPanelSize{995, 692};

    ResidentWindow(const QString& name, const QString& caption, const Services& services,
                   Router& router);

    // Shows the window the way it is meant to appear: maximised, or centred
    // on the screen of the mouse pointer when it has a fixed size. A fixed
    // window larger than that screen's free area is made to fit it; wherever
    // the panel does not fit its window, it scrolls, always to the control
    // that has the focus.
    virtual void present();

    QWidget* panel() const { return m_panel; }
    // The scrolling the panel got to fit a small screen; none where it fits.
    QScrollArea* scroller() const { return m_scroll; }

protected:
    // A small window of that fixed size, without title-bar buttons, instead of
    // a maximised one; its panel fills it.
    void makeFixedSize(QSize client);

    virtual void onShow() {}
    // By default a work area hands back to the start menu.
    virtual void onClose() { m_router.showResident(Resident::Avvio); }

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

    const Services& m_services;
    Router& m_router;

private:
    // Sizes a fixed window to the free area `room` (its title bar left out).
    void fitInto(const QRect& room);

    QWidget* m_panel;
    QScrollArea* m_scroll = nullptr;
    bool m_fixedSize = false;
    QSize m_client; // the size it is made for
};

} // namespace quarvenda
