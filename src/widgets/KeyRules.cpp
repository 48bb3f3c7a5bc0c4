#include "KeyRules.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

namespace quarvenda {

namespace {
bool isReturn(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

ReturnChain::ReturnChain(QWidget* from, QWidget* to) : QObject(from), m_to(to) {}

void ReturnChain::link(QWidget* from, QWidget* to) {
    from->installEventFilter(new ReturnChain(from, to));
}

void ReturnChain::cycle(const QList<QWidget*>& edits) {
    for (qsizetype i = 0; i < edits.size(); ++i)
        link(edits[i], edits[(i + 1) % edits.size()]);
}

bool ReturnChain::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyPress && isReturn(static_cast<QKeyEvent*>(event))) {
        m_to->setFocus(Qt::TabFocusReason);
        return true;
    }
    return false;
}

DigitOnlyFilter::DigitOnlyFilter(QWidget* edit, const QString& alsoAllowed)
    : QObject(edit), m_alsoAllowed(alsoAllowed) {}

void DigitOnlyFilter::install(QWidget* edit, const QString& alsoAllowed) {
    edit->installEventFilter(new DigitOnlyFilter(edit, alsoAllowed));
}

bool DigitOnlyFilter::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        // Claim shortcuts so that they arrive as key presses and get swallowed.
        event->accept();
        return true;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (isReturn(key))
        return false;
    switch (key->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
        return false;
    default:
        break;
    }
    const QString text = key->text();
    const bool allowed = text.size() == 1 && ((text.at(0) >= u'0' && text.at(0) <= u'9') ||
                                              m_alsoAllowed.contains(text.at(0)));
    return !allowed;
}

ReleaseRule::ReleaseRule(QWidget* watched, QLineEdit* edit, Rule rule)
    : QObject(watched), m_edit(edit), m_rule(std::move(rule)) {}

void ReleaseRule::install(QLineEdit* edit, Rule rule) {
    install(edit, edit, std::move(rule));
}

void ReleaseRule::install(QWidget* watched, QLineEdit* edit, Rule rule) {
    watched->installEventFilter(new ReleaseRule(watched, edit, std::move(rule)));
}

bool ReleaseRule::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::KeyRelease) {
        const QString ruled = m_rule(m_edit->text());
        // Rewriting an unchanged text would only move the cursor to the end.
        if (ruled != m_edit->text())
            m_edit->setText(ruled);
    }
    return false;
}

FocusOutHook::FocusOutHook(QWidget* widget, std::function<void()> step)
    : QObject(widget), m_step(std::move(step)) {}

void FocusOutHook::install(QWidget* widget, std::function<void()> step) {
    widget->installEventFilter(new FocusOutHook(widget, std::move(step)));
}

bool FocusOutHook::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::FocusOut)
        m_step();
    return false;
}

} // namespace quarvenda
