/*
 * Puts keyboard and editing rules on widgets through event filters and signals, each helper a
 * QObject parented to the widget it serves and so deleted with it. The filters answer a key by
 * returning true to swallow it or false to let it go on. Text changes that are not single keys,
 * such as a paste, are corrected after the fact: the edit announces the change, applyRule works
 * out the ruled text and cursor from plain values, and the edit is rewritten only if the two
 * differ.
 */
#include "KeyRules.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWidget>

#include <algorithm>

namespace quarvenda {

namespace {
bool isReturn(const QKeyEvent* key) {
    // Qt reports the main key as Key_Return and the keypad one as Key_Enter.
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}
} // namespace

ReturnChain::ReturnChain(QWidget* from, QWidget* to) : QObject(from), m_to(to) {}

// The filter belongs to `from`, but `to` is held as a bare pointer, so it must exist whenever
// `from` can still receive Return.
void ReturnChain::link(QWidget* from, QWidget* to) {
    from->installEventFilter(new ReturnChain(from, to));
}

void ReturnChain::cycle(const QList<QWidget*>& edits) {
    // The remainder closes the ring: with three edits, index 2 leads to (2 + 1) % 3 = 0. A single
    // edit leads to itself, and an empty list links nothing.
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
    // Passed on rather than swallowed, so a ReturnChain on the same edit gets it whichever filter
    // was installed first.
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
    // Ctrl+V carries a control character and Home carries no text, so both fail this test and are
    // swallowed.
    const bool allowed = text.size() == 1 && ((text.at(0) >= u'0' && text.at(0) <= u'9') ||
                                              m_alsoAllowed.contains(text.at(0)));
    return !allowed;
}

namespace {

bool allowed(FieldRule::Chars chars, QChar c) {
    switch (chars) {
    case FieldRule::Digits:
        return c >= u'0' && c <= u'9';
    case FieldRule::Amount:
        return (c >= u'0' && c <= u'9') || c == u',';
    case FieldRule::AnyChar:
        break;
    }
    return true;
}

} // namespace

// Filters first, then trims, then limits, so dropped characters and outer blanks use up none of
// the room. The cursor is recounted at each stage: with Digits, "12a3" and cursor 3 give "123" and
// cursor 2.
RuledText applyRule(const FieldRule& rule, const QString& text, int cursor, int lengthBefore) {
    QString out;
    out.reserve(text.size());
    int outCursor = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = text.at(i);
        if (!allowed(rule.chars, c))
            continue;
        // Only plain a to z are raised, by the fixed distance of 32 between the cases ('a' 97, 'A'
        // 65); an accented letter stays as typed.
        if (rule.letters == FieldRule::UpperAZ && c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
        out.append(c);
        if (i < cursor)
            ++outCursor;
    }
    if (rule.blanks == FieldRule::Trimmed) {
        qsizetype first = 0, last = out.size();
        while (first < last && out.at(first).unicode() <= 32)
            ++first;
        while (last > first && out.at(last - 1).unicode() <= 32)
            --last;
        // A cursor inside the removed blanks lands on the nearer end of the text: " ab " with
        // cursor 4 gives "ab" with cursor 2.
        outCursor = int(std::clamp<qsizetype>(outCursor - first, 0, last - first));
        out = out.mid(first, last - first);
    }
    if (rule.typingLimit > 0) {
        // With limit 5, pasting "789" after the "12" of "1234" gives "1278934" and cursor 5. Room
        // is 5 and overflow 2, so "89" goes, leaving "12734" and cursor 3. A text that was already
        // 8 long has room 8, so it can still be edited without being cut.
        const qsizetype room = std::max<qsizetype>(rule.typingLimit, lengthBefore);
        const qsizetype overflow = std::min<qsizetype>(out.size() - room, outCursor);
        if (overflow > 0) {
            out.remove(outCursor - overflow, overflow);
            outCursor -= int(overflow);
        }
    }
    return {out, outCursor};
}

TextRule::TextRule(QLineEdit* edit, const FieldRule& rule)
    : QObject(edit), m_edit(edit), m_rule(rule), m_lengthBefore(edit->text().size()) {
    // The length before an operator's change is the length after the last
    // change of any kind. textEdited comes before textChanged, and a change
    // rewritten by the rule still announces its unruled text: read the edit.
    connect(edit, &QLineEdit::textChanged, this,
            [this] { m_lengthBefore = m_edit->text().size(); });
    // textEdited comes only from the operator's changes, so setText by the program, or by edited()
    // itself, never runs the rule.
    connect(edit, &QLineEdit::textEdited, this, &TextRule::edited);
    if (rule.letters == FieldRule::UpperAZ)
        edit->installEventFilter(this);
}

bool TextRule::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    if (text.size() != 1 || text.at(0) < u'a' || text.at(0) > u'z')
        return false;
    // Typed as the capital it becomes: nothing for edited() to rewrite.
    QKeyEvent raised(QEvent::KeyPress, key->key(), key->modifiers(), text.toUpper(),
                     key->isAutoRepeat(), ushort(key->count()));
    // The raised event passes through this same filter again, but its text is now a capital and
    // fails the a to z test, so it reaches the edit. Returning true afterwards stops the original,
    // which would otherwise type the letter twice.
    QCoreApplication::sendEvent(watched, &raised);
    return true;
}

void TextRule::install(QLineEdit* edit, const FieldRule& rule) {
    new TextRule(edit, rule);
}

void TextRule::edited(const QString& text) {
    const RuledText ruled = applyRule(m_rule, text, m_edit->cursorPosition(), int(m_lengthBefore));
    if (ruled.text != text) {
        m_edit->setText(ruled.text);
        // setText leaves the cursor at the end, so it must be put back afterwards.
        m_edit->setCursorPosition(ruled.cursor);
    }
}

FocusOutHook::FocusOutHook(QWidget* widget, std::function<void()> step)
    : QObject(widget), m_step(std::move(step)) {}

// `step` must hold a function, as it is called unchecked. It runs before the widget handles its
// own focus loss, which still follows because the filter returns false.
void FocusOutHook::install(QWidget* widget, std::function<void()> step) {
    widget->installEventFilter(new FocusOutHook(widget, std::move(step)));
}

bool FocusOutHook::eventFilter(QObject*, QEvent* event) {
    // A context menu or another window taking the focus for a moment is no
    // leaving of the field: the paste from that menu is still to land.
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            m_step();
    }
    return false;
}

} // namespace quarvenda
