#pragma once

#include <QPoint>
#include <QRect>
#include <QString>

class QScreen;
class QScrollArea;
class QWidget;

namespace quarvenda {

// Room for a title bar that the window manager has not drawn yet.
constexpr int kTitleAllowance = 40;

// The screen a window without a parent opens on: the pointer's, else the
// primary one; null only without any screen.
QScreen* screenOfPointer();

// Where a window whose outside, frame included, is `outer` stands centred
// over `over`: never above or left of the screen's free area `free`, where
// its title bar would be out of reach.
QPoint centredCorner(const QRect& over, QSize outer, const QRect& free);

// Lets the content of a window too large for its screen scroll: every other
// widget on `window` moves onto `content` in the same place relative to it,
// and `content` goes into a frameless scroll area called `name` filling the
// window. The area takes no focus (a click on a picture leaves it where it
// was), lets the window's own background show through, and always scrolls to
// the control that takes the focus, by Tab or by the program.
QScrollArea* scrollContent(QWidget* window, QWidget* content, const QString& name);

} // namespace quarvenda
