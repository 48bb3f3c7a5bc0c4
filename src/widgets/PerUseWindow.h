#pragma once

#include "Services.h"

#include <QDialog>
#include <QLinearGradient>

class QScreen;
class QScrollArea;

namespace quarvenda {

// A window created anew each time it is opened, shown modally over its
// opener: a fixed size, no title-bar buttons, a sky gradient behind it. It
// closes only through its own buttons: neither Esc nor the window manager's
// close throws away what the operator typed into it.
class PerUseWindow : public QDialog {
    Q_OBJECT
public:
    struct Sky {
        QColor top, bottom;
    };

    PerUseWindow(const QString& name, const QString& caption, QSize client, Sky sky,
                 const Services& services, QWidget* parent);

    // A fixed window taller or wider than the free area of its screen is
    // made to fit it, and its content scrolls, always to the control that
    // has the focus. It shows centred, frame included: on the free area of
    // its opener's screen, or over its opener where it says so.
    void setVisible(bool visible) override;
    // The scrolling its content got to fit a small screen; none where it fits.
    QScrollArea* scroller() const { return m_scroll; }

protected:
    // Shown centred over the window that opens it rather than on the screen.
    void centreOnOpener() { m_onOpener = true; }

    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    const Services& m_services;

private:
    QScreen* screenToShowOn() const;
    void fitToScreen(QScreen* where);
    void centre(QScreen* where);

    Sky m_sky;
    QScrollArea* m_scroll = nullptr;
    bool m_leaving = false; // closing through the window's own buttons
    bool m_onOpener = false;
};

} // namespace quarvenda
