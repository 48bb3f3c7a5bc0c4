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

// What a field accepts. It applies to every change an operator makes (typing,
// paste, drop, undo), never to a text the program puts in.
struct FieldRule {
    enum Chars { AnyChar, Digits, Amount } chars = AnyChar; // Amount: digits and a comma
    enum Letters { AsTyped, UpperAZ } letters = AsTyped;
    enum Blanks { Kept, Trimmed } blanks = Kept;
    // Most characters an operator may bring the text to; 0 leaves it to the edit.
    int typingLimit = 0;
};

struct RuledText {
    QString text;
    int cursor;
};

// The text after an operator's change, with the cursor kept among the same
// characters. A change that would pass the typing limit keeps only as much of
// what was put in (just before the cursor) as fits; a text already longer,
// loaded from the file, is never cut.
RuledText applyRule(const FieldRule& rule, const QString& text, int cursor, int lengthBefore);

// Applies a field rule to every change an operator makes. A letter to be
// raised is raised as it is typed, so typing never needs rewriting and the
// edit's undo history stays whole; only a change the rule rewrites (a paste
// with a letter in a field of digits) starts the history anew.
class TextRule : public QObject {
    Q_OBJECT
public:
    static void install(QLineEdit* edit, const FieldRule& rule);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TextRule(QLineEdit* edit, const FieldRule& rule);
    void edited(const QString& text);

    QLineEdit* m_edit;
    FieldRule m_rule;
    qsizetype m_lengthBefore = 0;
};

// Runs `step` whenever the focus leaves the widget for another control (not
// for a context menu or another window).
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
