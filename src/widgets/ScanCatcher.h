#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <vector>

namespace quarvenda {

// When a key was pressed, in milliseconds of a steady clock.
class KeyTimes {
public:
    virtual ~KeyTimes() = default;
    virtual qint64 at(const QKeyEvent& event) const = 0;
};

// The time the window system gave the key, else the time it arrives.
class SystemKeyTimes : public KeyTimes {
public:
    SystemKeyTimes() { m_started.start(); }
    qint64 at(const QKeyEvent& event) const override;

private:
    QElapsedTimer m_started;
};

// What a scanner that types like a keyboard sends: which keys can still
// become a code, and which are a whole one.
struct ScanShape {
    std::function<bool(const QString& keys)> mayBecome;
    std::function<bool(const QString& keys)> isWhole;
};

// Tells a code sent by a scanner from a person's typing, wherever the focus
// is in the program. A scanner types the whole code and Return within a few
// milliseconds a key; keys that come that fast and can still become a code
// are held back. A whole code ended by Return goes to `caught` and its keys
// reach nobody, so the field that has the focus keeps its text, cursor and
// undo as they were. Anything else (a slower key, a key no code has, a
// mouse press, a change of focus, a pause) hands the held keys on to where
// they were going, in their order, before it goes on itself.
class ScanCatcher : public QObject {
    Q_OBJECT
public:
    // Longest pause between two keys of a scanner.
    static constexpr qint64 kKeyGapMs = 50;

    using Caught = std::function<void(QWidget* window, const QString& code)>;

    ScanCatcher(const KeyTimes& times, ScanShape shape, Caught caught, QObject* parent = nullptr);
    ~ScanCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        QPointer<QObject> target;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey, nativeModifiers;
        QString text;
        bool autoRepeat;
    };

    bool judgeKey(QObject* target, QKeyEvent* key);
    void hold(QObject* target, const QKeyEvent& key);
    void handOn();
    bool holding() const { return !m_held.empty(); }

    const KeyTimes& m_times;
    ScanShape m_shape;
    Caught m_caught;
    std::vector<HeldKey> m_held;
    QString m_keys; // the text of the held presses
    qint64 m_lastKeyAt = 0;
    bool m_handingOn = false;
    // A pause longer than any scanner's hands on what a person typed.
    QTimer m_pause;
};

} // namespace quarvenda
