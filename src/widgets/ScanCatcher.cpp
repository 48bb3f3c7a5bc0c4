#include "ScanCatcher.h"

#include <QApplication>
#include <QLineEdit>
#include <QValidator>
#include <QWidget>

namespace quarvenda {

namespace {

// Longer than a scanner's pause between keys, so a slow event loop seldom
// hands a code's first keys on before the rest arrive; short enough that a
// person never sees a held letter wait.
constexpr int kPauseMs = 150;

// Scanners end a code with Return or Enter, or with a line feed where set so.
bool isReturn(const QKeyEvent& key) {
    return key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter || key.text() == u"\n";
}

// A scanner presses Shift for each capital letter, as a person does.
bool isModifierAlone(const QKeyEvent& key) {
    switch (key.key()) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_CapsLock:
        return true;
    default:
        return false;
    }
}

bool isUserInput(QEvent::Type type) {
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TabletPress:
    case QEvent::TouchBegin:
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

// Refuses every text: an insert under it is undone by the edit itself, which
// also forgets what could be redone.
class RefuseAll : public QValidator {
public:
    State validate(QString&, int&) const override { return Invalid; }
};

// A line edit whose typing is its plain undo history, with nothing between.
bool canPutBack(const QLineEdit& edit) {
    return edit.inputMask().isEmpty() && edit.echoMode() == QLineEdit::Normal && !edit.isReadOnly();
}

bool showsAsBefore(const QLineEdit& edit, const QString& text, int cursor, int selectionStart,
                   int selectionLength) {
    return edit.text() == text && edit.cursorPosition() == cursor &&
           edit.selectionStart() == selectionStart && edit.selectedText().size() == selectionLength;
}

} // namespace

qint64 SystemKeyTimes::at(const QKeyEvent& event) const {
    return event.timestamp() ? qint64(event.timestamp()) : m_started.elapsed();
}

ScanCatcher::ScanCatcher(const KeyTimes& times, ScanShape shape, ScanRoute route, QObject* parent)
    : QObject(parent), m_times(times), m_shape(std::move(shape)), m_route(std::move(route)) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &ScanCatcher::handOnForNow);
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (!m_keys.isEmpty() && !m_handingOn)
            endRun();
    });
    qApp->installEventFilter(this);
}

ScanCatcher::~ScanCatcher() {
    qApp->removeEventFilter(this);
    endRun();
}

bool ScanCatcher::eventFilter(QObject* watched, QEvent* event) {
    if (m_handingOn)
        return false;
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress || type == QEvent::KeyRelease) {
        // A key reaches the window first, then the widget with the focus,
        // then that widget's parents: it is judged once, at the focus.
        if (!watched->isWidgetType())
            return false;
        const QWidget* focus = QApplication::focusWidget();
        if (focus ? watched != focus : !static_cast<QWidget*>(watched)->isWindow())
            return false;
        return judgeKey(watched, static_cast<QKeyEvent*>(event));
    }
    if (!m_keys.isEmpty() && isUserInput(type))
        endRun();
    return false;
}

bool ScanCatcher::judgeKey(QObject* target, QKeyEvent* key) {
    if (isModifierAlone(*key))
        return false;
    if (key->type() == QEvent::KeyRelease) {
        if (m_held.empty())
            return false;
        hold(target, *key);
        return true;
    }
    const qint64 at = m_times.at(*key);
    if (!m_keys.isEmpty() && (at < m_keyTimes.back() || m_target != target))
        endRun();
    if (isReturn(*key)) {
        if (judgeReturn(target, at))
            return true;
        endRun();
        return false;
    }
    const Qt::KeyboardModifiers beyondShift =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = key->text();
    if (beyondShift != Qt::NoModifier || key->isAutoRepeat() || text.size() != 1) {
        endRun();
        return false;
    }
    dropHopeless(text, at);
    if (m_keys.isEmpty() && !m_shape.mayBecome(text))
        return false;
    // Slower than a scanner: what came before is shown, and stays part of
    // the code being read until that is over.
    if (!m_keys.isEmpty() && at - m_keyTimes.back() > kKeyGapMs)
        handOnForNow();
    m_target = target;
    hold(target, *key);
    m_keys += text;
    m_keyTimes.push_back(at);
    m_pause.start();
    return true;
}

bool ScanCatcher::judgeReturn(QObject* target, qint64 at) {
    for (qsizetype first = 0; first < m_keys.size(); ++first) {
        const QString code = m_keys.mid(first);
        // A scanner's whole code: every key and the Return at its pace on average.
        if (!m_shape.isWhole(code) || at - m_keyTimes[size_t(first)] > kKeyGapMs * code.size())
            continue;
        QWidget* window = static_cast<QWidget*>(target)->window();
        if (!m_route.takes(window, code))
            return false;
        if (first < shownKeys() && !takeBack(first))
            return false;
        // Keys held before the code are a person's; the code's reach nobody.
        sendHeld(first);
        m_held.clear();
        endRun();
        QTimer::singleShot(0, this, [this, shownIn = QPointer(window), code] {
            if (shownIn)
                m_route.take(shownIn, code);
        });
        return true;
    }
    return false;
}

// Forgets the keys a code can no longer begin with: too long ago, or
// followed by keys that no code has.
void ScanCatcher::dropHopeless(const QString& text, qint64 at) {
    qsizetype first = 0;
    while (first < m_keys.size() && (at - m_keyTimes[size_t(first)] > kKeyGapMs * m_shape.longest ||
                                     !m_shape.mayBecome(m_keys.mid(first) + text)))
        ++first;
    dropFirst(first);
}

void ScanCatcher::dropFirst(qsizetype keys) {
    if (keys == 0)
        return;
    if (keys >= m_keys.size()) {
        endRun();
        return;
    }
    sendHeld(keys);
    m_keys.remove(0, keys);
    m_keyTimes.erase(m_keyTimes.begin(), m_keyTimes.begin() + keys);
    for (HeldKey& k : m_held)
        k.index -= keys;
    std::erase_if(m_shown, [keys](const Shown& s) { return s.first < keys; });
    for (Shown& s : m_shown)
        s.first -= keys;
}

// Puts the line edit that the shown keys from `from` on went to back as it
// was before them: its text, cursor, selection and what undo and redo do
// next. False, with the edit as it is, when that cannot be done exactly.
bool ScanCatcher::takeBack(qsizetype from) const {
    const auto start = std::find_if(m_shown.begin(), m_shown.end(),
                                    [from](const Shown& s) { return s.first == from; });
    if (start == m_shown.end() || !start->edit || !start->before)
        return false;
    QLineEdit* edit = start->edit;
    const int stretches = int(m_shown.end() - start);
    for (auto s = start; s != m_shown.end(); ++s)
        if (s->edit != edit)
            return false;
    if (edit->text() != m_shownText)
        return false; // changed by something else since
    const EditState& was = *start->before;
    if (!was.undo) {
        // Nothing to undo before: a fresh text is the same state.
        edit->setText(was.text);
        if (was.selectionLength == 0)
            edit->setCursorPosition(was.cursor);
        else if (was.cursor == was.selectionStart)
            edit->setSelection(was.selectionStart + was.selectionLength, -was.selectionLength);
        else
            edit->setSelection(was.selectionStart, was.selectionLength);
        return true;
    }
    // The keys joined the edit's last undo step, with any typing just before
    // them: undo that step, then type again what was typed before them.
    int undone = 0;
    while (undone <= stretches && edit->isUndoAvailable()) {
        edit->undo();
        ++undone;
        if (showsAsBefore(*edit, was.text, was.cursor, was.selectionStart, was.selectionLength)) {
            // The scan must not come back with a redo.
            if (edit->isRedoAvailable()) {
                const QValidator* own = edit->validator();
                RefuseAll refuse;
                edit->setValidator(&refuse);
                edit->insert(QStringLiteral(" "));
                edit->setValidator(own);
            }
            return true;
        }
        const QString now = edit->text();
        const int at = edit->cursorPosition();
        const qsizetype extra = was.text.size() - now.size();
        if (!edit->hasSelectedText() && was.selectionLength == 0 && extra > 0 &&
            was.cursor == at + extra && was.text.left(at) == now.left(at) &&
            was.text.mid(at + extra) == now.mid(at)) {
            edit->insert(was.text.mid(at, extra));
            if (showsAsBefore(*edit, was.text, was.cursor, was.selectionStart, was.selectionLength))
                return true;
            edit->undo();
        }
    }
    while (undone-- > 0)
        edit->redo();
    return false;
}

void ScanCatcher::hold(QObject* target, const QKeyEvent& key) {
    // A release belongs to the last key pressed.
    const qsizetype index = key.type() == QEvent::KeyPress ? m_keys.size() : m_keys.size() - 1;
    m_held.push_back({index, target, key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                      key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                      key.isAutoRepeat()});
}

// Sends the held events of the keys before `before` where they were going,
// in their order.
void ScanCatcher::sendHeld(qsizetype before) {
    std::vector<HeldKey> going;
    std::vector<HeldKey> staying;
    for (HeldKey& k : m_held)
        (k.index < before ? going : staying).push_back(std::move(k));
    m_held = std::move(staying);
    const bool wasHandingOn = std::exchange(m_handingOn, true);
    for (const HeldKey& k : going) {
        if (!k.target)
            continue;
        QKeyEvent again(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers,
                        k.text, k.autoRepeat);
        QCoreApplication::sendEvent(k.target, &again);
    }
    m_handingOn = wasHandingOn;
}

// The held keys go where they were going; what a line edit was before them
// is kept, in case they turn out to be a scan's.
void ScanCatcher::handOnForNow() {
    m_pause.stop();
    if (m_held.empty())
        return;
    Shown shown{.first = shownKeys()};
    auto* edit = qobject_cast<QLineEdit*>(m_target.data());
    if (edit && canPutBack(*edit)) {
        shown.edit = edit;
        shown.before = EditState{edit->text(), edit->cursorPosition(), edit->selectionStart(),
                                 int(edit->selectedText().size()), edit->isUndoAvailable()};
    }
    sendHeld(m_keys.size());
    m_shown.push_back(std::move(shown));
    if (edit)
        m_shownText = edit->text();
}

void ScanCatcher::endRun() {
    m_pause.stop();
    sendHeld(m_keys.size());
    m_keys.clear();
    m_keyTimes.clear();
    m_shown.clear();
    m_shownText.clear();
    m_target = nullptr;
}

} // namespace quarvenda
