#include "ScanCatcher.h"

#include <QApplication>
#include <QWidget>

namespace quarvenda {

namespace {

// Longer than a scanner's pause between keys, so a slow event loop never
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

} // namespace

qint64 SystemKeyTimes::at(const QKeyEvent& event) const {
    return event.timestamp() ? qint64(event.timestamp()) : m_started.elapsed();
}

ScanCatcher::ScanCatcher(const KeyTimes& times, ScanShape shape, Caught caught, QObject* parent)
    : QObject(parent), m_times(times), m_shape(std::move(shape)), m_caught(std::move(caught)) {
    m_pause.setSingleShot(true);
    m_pause.setInterval(kPauseMs);
    connect(&m_pause, &QTimer::timeout, this, &ScanCatcher::handOn);
    connect(qApp, &QApplication::focusChanged, this, [this] {
        if (holding() && !m_handingOn)
            handOn();
    });
    qApp->installEventFilter(this);
}

ScanCatcher::~ScanCatcher() {
    qApp->removeEventFilter(this);
    handOn();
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
    if (holding() && isUserInput(type))
        handOn();
    return false;
}

bool ScanCatcher::judgeKey(QObject* target, QKeyEvent* key) {
    if (isModifierAlone(*key))
        return false;
    if (key->type() == QEvent::KeyRelease) {
        if (!holding())
            return false;
        hold(target, *key);
        return true;
    }
    const qint64 at = m_times.at(*key);
    const qint64 gap = at - m_lastKeyAt;
    if (holding() && (gap < 0 || gap > kKeyGapMs))
        handOn();
    if (holding() && isReturn(*key)) {
        if (!m_shape.isWhole(m_keys)) {
            handOn();
            return false;
        }
        const QString code = m_keys;
        const QPointer<QWidget> window = static_cast<QWidget*>(target)->window();
        m_pause.stop();
        m_held.clear();
        m_keys.clear();
        // Registered once this key is done with: it may ask and show boxes.
        QTimer::singleShot(0, this, [this, window, code] { m_caught(window, code); });
        return true;
    }
    const Qt::KeyboardModifiers beyondShift =
        key->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const QString text = key->text();
    if (beyondShift == Qt::NoModifier && !key->isAutoRepeat() && text.size() == 1 &&
        m_shape.mayBecome(m_keys + text)) {
        hold(target, *key);
        m_keys += text;
        m_lastKeyAt = at;
        m_pause.start();
        return true;
    }
    if (holding())
        handOn();
    return false;
}

void ScanCatcher::hold(QObject* target, const QKeyEvent& key) {
    m_held.push_back({target, key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                      key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                      key.isAutoRepeat()});
}

void ScanCatcher::handOn() {
    m_pause.stop();
    const std::vector<HeldKey> held = std::exchange(m_held, {});
    m_keys.clear();
    const bool wasHandingOn = std::exchange(m_handingOn, true);
    for (const HeldKey& k : held) {
        if (!k.target)
            continue;
        QKeyEvent again(k.type, k.key, k.modifiers, k.scanCode, k.virtualKey, k.nativeModifiers,
                        k.text, k.autoRepeat);
        QCoreApplication::sendEvent(k.target, &again);
    }
    m_handingOn = wasHandingOn;
}

} // namespace quarvenda
