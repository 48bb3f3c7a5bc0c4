#pragma once

#include "common/Message.h"
#include "common/ProgramFolder.h"
#include "common/RecordFile.h"

#include <QDate>
#include <QString>
#include <QTime>

#include <functional>
#include <optional>

class QWidget;

namespace quarvenda {

class FeatureLinks;
class JobExecutor;
class PrintService;
class SettingsStore;

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime now() const = 0;
};

// What comes back again and again while a window is open: the window
// system's timer in the program, the test's hand in a test.
class Ticker {
public:
    virtual ~Ticker() = default;
    // Calls `tick` every `ms` milliseconds for as long as `owner` lives.
    virtual void every(QObject* owner, int ms, std::function<void()> tick) = 0;
};

enum class Answer { Yes, No };

// The message boxes: a typed box (kind, OK and Cancel, the answer ignored), a
// plain box with OK alone, a question with Yes and No, and an input box.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void typed(QWidget* parent, MessageKind kind, const QString& text) = 0;
    virtual void plain(QWidget* parent, const QString& text) = 0;
    virtual Answer ask(QWidget* parent, const QString& text) = 0;
    // The text typed, or nothing when the box was cancelled.
    virtual std::optional<QString> input(QWidget* parent, const QString& caption,
                                         const QString& prompt, const QString& start) = 0;

    void show(QWidget* parent, const Message& message) {
        if (message.style == BoxStyle::Typed)
            typed(parent, message.kind, message.text);
        else
            plain(parent, message.text);
    }
};

// Hands a web address or a mailto: link, or a document or folder on this
// machine, to the system, whole, and looks at no result.
class OpenService {
public:
    virtual ~OpenService() = default;
    virtual void open(const QString& address) = 0;
    // A local path goes over as a file URL built from it: no blank, "#", "%"
    // or quote in it can split it or be read as anything but the path. False
    // when the system had nothing to hand it to.
    virtual bool openPath(const QString& path) = 0;
};

// The open-file dialog: the full path chosen, or why there is none.
struct FileChoice {
    enum Outcome { Chosen, Cancelled, Failed } outcome;
    QString path;
};

class FileDialogService {
public:
    virtual ~FileDialogService() = default;
    virtual FileChoice openFile(QWidget* parent, const QString& title, const QString& filter) = 0;
    // The choose-a-folder dialog: the full path of the folder chosen.
    virtual FileChoice chooseFolder(QWidget* parent, const QString& title) = 0;
};

// What a window needs from outside, passed at creation so tests can replace it.
struct Services {
    ProgramFolder folder;
    const Clock* clock = nullptr;
    MessageService* messages = nullptr;
    OpenService* opener = nullptr;
    PrintService* printer = nullptr;
    FileDialogService* files = nullptr;
    SettingsStore* settings = nullptr;
    // What every scan and save reads and writes through, by the gate of the
    // data folder; always given.
    DiskSteps* disk = nullptr;
    // Where long work runs.
    JobExecutor* jobs = nullptr;
    // What follows another desk's saves; none: nothing does.
    Ticker* ticker = nullptr;
    // What one feature asks of another: the application's answers; always given.
    FeatureLinks* links = nullptr;
    // The manual "Guida.pdf" when it is not in the data folder, as in an
    // installed package.
    QString manual = {};
    // The per-user log of failures, named by the information window.
    QString failureLog = {};
};

} // namespace quarvenda
