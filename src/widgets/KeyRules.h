#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class QLineEdit;
class QWidget;

namespace quarvenda {

// Return moves the focus to the next control of a chain; it never confirms
// or presses anything.
class ReturnChain : public QObject {
    Q_OBJECT
public:
    static void link(QWidget* from, QWidget* to);
    // Each edit leads to the next; the last leads back to the first.
    static void cycle(const QList<QWidget*>& edits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReturnChain(QWidget* from, QWidget* to);
    QWidget* m_to;
};

// Only digits, Backspace, Delete and the two horizontal arrows reach the
// edit; Return is left to the Return chain. Everything else is swallowed,
// shortcuts such as paste included.
class DigitOnlyFilter : public QObject {
    Q_OBJECT
public:
    // `alsoAllowed` lists further characters that pass, such as the comma of amounts.
    static void install(QWidget* edit, const QString& alsoAllowed = QString());

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DigitOnlyFilter(QWidget* edit, const QString& alsoAllowed);
    QString m_alsoAllowed;
};

// After every key release the edit's text is replaced by rule(text), such as
// the trimmed, upper-cased form of a tax code.
class ReleaseRule : public QObject {
    Q_OBJECT
public:
    using Rule = std::function<QString(const QString&)>;
    static void install(QLineEdit* edit, Rule rule);
    // For an editable list, whose key events reach the list, not its edit.
    static void install(QWidget* watched, QLineEdit* edit, Rule rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReleaseRule(QWidget* watched, QLineEdit* edit, Rule rule);
    QLineEdit* m_edit;
    Rule m_rule;
};

// Runs `step` whenever the widget loses the focus.
class FocusOutHook : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* widget, std::function<void()> step);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusOutHook(QWidget* widget, std::function<void()> step);
    std::function<void()> m_step;
};

} // namespace quarvenda
