#pragma once

#include <QElapsedTimer>
#include <QKeyEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

class QLineEdit;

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
// become a code, which are a whole one, and how many keys the longest has.
struct ScanShape {
    std::function<bool(const QString& keys)> mayBecome;
    std::function<bool(const QString& keys)> isWhole;
    int longest = 0;
};

// Where a whole code goes: `takes` says, while the keys are still held,
// whether the window where it was scanned has a use for it; `take` gets it
// once the Return is done with, so it may ask and show boxes.
struct ScanRoute {
    std::function<bool(QWidget* window, const QString& code)> takes;
    std::function<void(QWidget* window, const QString& code)> take;
};

// Tells a code sent by a scanner from a person's typing, wherever the focus
// is in the program. A scanner types the whole code and Return within a few
// milliseconds a key; keys that come that fast and can still become a code
// are held back. A whole code ended by Return goes to the route and its keys
// reach nobody, so the field that has the focus keeps its text, cursor and
// undo as they were. Anything else (a key no code has, a mouse press, a
// change of focus) hands the held keys on to where they were going, in their
// order, before it goes on itself.
//
// Under load the keys of one scan come in bursts. Held keys are handed on
// after a pause, as a person's are, but they stay part of the code being
// read: when the code is completed within a scanner's time, they are taken
// back out of the line edit they went to, which is left as it was before
// them. A person types slower than a scanner, so a person's keys are never
// taken back.
class ScanCatcher : public QObject {
    Q_OBJECT
public:
    // A scanner's slowest pace: its keys come this close on average.
    static constexpr qint64 kKeyGapMs = 50;

    ScanCatcher(const KeyTimes& times, ScanShape shape, ScanRoute route, QObject* parent = nullptr);
    ~ScanCatcher() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct HeldKey {
        qsizetype index; // the key of the run it belongs to
        QPointer<QObject> target;
        QEvent::Type type;
        int key;
        Qt::KeyboardModifiers modifiers;
        quint32 scanCode, virtualKey, nativeModifiers;
        QString text;
        bool autoRepeat;
    };
    // What a line edit shows and whether it can undo, to be put back exactly.
    struct EditState {
        QString text;
        int cursor, selectionStart, selectionLength;
        bool undo;
    };
    // Keys of the run handed on together, and the line edit they went to as
    // it was before them.
    struct Shown {
        qsizetype first;
        QPointer<QLineEdit> edit{};
        std::optional<EditState> before{};
    };

    bool judgeKey(QObject* target, QKeyEvent* key);
    bool judgeReturn(QObject* target, qint64 at);
    void dropHopeless(const QString& text, qint64 at);
    void dropFirst(qsizetype keys);
    bool takeBack(qsizetype from) const;
    void hold(QObject* target, const QKeyEvent& key);
    void sendHeld(qsizetype before);
    void handOnForNow();
    void endRun();
    qsizetype shownKeys() const { return m_held.empty() ? m_keys.size() : m_held.front().index; }

    const KeyTimes& m_times;
    ScanShape m_shape;
    ScanRoute m_route;
    // The run: keys that may still end in a code, each where a code may
    // begin. The keys before the first one held are in the fields already.
    QString m_keys;
    std::vector<qint64> m_keyTimes;
    QPointer<QObject> m_target; // where the run's keys go
    std::vector<HeldKey> m_held;
    std::vector<Shown> m_shown;
    QString m_shownText; // the line edit's text after the last keys shown
    bool m_handingOn = false;
    // A pause longer than a scanner's hands on what a person typed.
    QTimer m_pause;
};

} // namespace quarvenda
