#pragma once

#include "widgets/HelpTopic.h"

#include <QString>

#include <functional>

class QWidget;

namespace quarvenda::test {

// Runs `drive` on the modal window the next action opens, inside its event
// loop; fails the test, and closes whatever is modal, when none opens.
void onNextModal(std::function<void(QWidget*)> drive);

// The help window that `action` opens, as it showed it (closed at once).
struct ShownHelp {
    QString area, title, text;
};
ShownHelp helpOpenedBy(const std::function<void()>& action);

// Types each character as a key of its own, accented letters included.
void typeText(QWidget* target, const QString& text);

// Clicks the child of that name, failing the test when it is missing.
void clickChild(QWidget* window, const char* name);

// The modal window `action` opens and how many rows its grid `grdRecords`
// shows; the window is closed at once.
struct OpenedGrid {
    QString window;
    int rows = -1;
};
OpenedGrid gridOpenedBy(const std::function<void()>& action);

// Selects the row of the window's list `lstRecords` and double-clicks it.
void doubleClickRow(QWidget* window, int row);

} // namespace quarvenda::test
