#pragma once

#include "Services.h"

#include <QDialog>
#include <QLinearGradient>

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
    // has the focus.
    void setVisible(bool visible) override;
    // The scrolling its content got to fit a small screen; none where it fits.
    QScrollArea* scroller() const { return m_scroll; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void done(int result) override;

    const Services& m_services;

private:
    void fitToScreen();

    Sky m_sky;
    QScrollArea* m_scroll = nullptr;
    bool m_leaving = false; // closing through the window's own buttons
};

} // namespace quarvenda
