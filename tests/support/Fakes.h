#pragma once

#include "Drive.h"
#include "FailingDisk.h"
#include "Files.h"
#include "Printable.h"
#include "common/SettingsStore.h"
#include "widgets/FeatureLinks.h"
#include "widgets/JobRunner.h"
#include "widgets/Printing.h"
#include "widgets/ResidentWindow.h"
#include "widgets/Services.h"

#include <QPointer>

#include <QList>
#include <QMap>
#include <QQueue>

#include <optional>

namespace quarvenda::test {

class FakeClock : public Clock {
public:
    QDate date{2014, 5, 20};
    QTime time{9, 5, 30};
    QDate today() const override { return date; }
    QTime now() const override { return time; }
};

// Records every message box instead of showing it; questions and input boxes
// take their answers from scripted queues, and a question nobody scripted
// fails the test.
class RecordingMessages : public MessageService {
public:
    QList<Message> shown;
    QStringList asked;
    QQueue<Answer> answers;
    QQueue<std::optional<QString>> inputs;

    void typed(QWidget*, MessageKind kind, const QString& text) override {
        shown.append(Message::typed(kind, text));
    }
    void plain(QWidget*, const QString& text) override { shown.append(Message::plain(text)); }
    Answer ask(QWidget*, const QString& text) override;
    std::optional<QString> input(QWidget*, const QString& caption, const QString& prompt,
                                 const QString& start) override;
    Message last() const { return shown.isEmpty() ? Message{} : shown.last(); }
};

// Keeps what was handed over, addresses and paths alike.
class RecordingOpener : public OpenService {
public:
    QStringList opened;
    bool viewerExists = true; // false: no program takes a path
    void open(const QString& address) override { opened.append(address); }
    bool openPath(const QString& path) override {
        opened.append(path);
        return viewerExists;
    }
};

// Gives the scripted choices in turn; none scripted fails the test.
class ScriptedFileDialog : public FileDialogService {
public:
    QQueue<FileChoice> choices;
    QStringList titles, filters;
    FileChoice openFile(QWidget*, const QString& title, const QString& filter) override;
    // Takes its answer from the same queue; its filter is recorded empty.
    FileChoice chooseFolder(QWidget*, const QString& title) override;
};

// Keeps the values in memory; `failWrites` makes every write fail.
class MemorySettings : public SettingsStore {
public:
    QMap<QString, QString> values; // "section/key"
    bool failWrites = false;
    std::optional<QString> read(const QString& section, const QString& key) override;
    void write(const QString& section, const QString& key, const QString& value) override;
};

// Writes every printout to a PDF of its own, so a test can read what was
// drawn, and keeps the documents and their options; a scripted outcome
// stands for a print dialog cancelled or a printer that failed.
class PdfPrinter : public PrintService {
public:
    PdfPrinter(DiskSteps& disk, QString folder) : m_disk(disk), m_folder(std::move(folder)) {}
    QStringList printed;
    QList<PageDocument> documents;
    QList<PrintOptions> options;
    QQueue<PrintOutcome> outcomes;
    PrintOutcome print(QWidget* parent, const PageDocument& document,
                       const PrintOptions& options = {}) override;
    // A run that writes the next numbered PDF and records its document when
    // it is delivered, so a stopped run leaves no trace at all.
    std::unique_ptr<PrintRun> begin(QWidget* parent, const QString& title,
                                    const PrintOptions& options = {}) override;

    DiskSteps& disk() { return m_disk; }

private:
    DiskSteps& m_disk;
    QString m_folder;
};

class RecordingRouter : public Router {
public:
    QList<Resident> shown;
    int ended = 0;
    void showResident(Resident next) override { shown.append(next); }
    void endProgram() override { ++ended; }
};

// Records what a window asks of another feature, and opens nothing.
class RecordingLinks : public FeatureLinks {
public:
    struct Check {
        CodeCheck check;
        QString text;
        bool operator==(const Check&) const = default;
    };
    QList<Check> checks;
    int backups = 0;
    QList<int> printed, erased; // the positions asked for
    void openCheck(QWidget*, CodeCheck check, const QString& text) override {
        checks.append({check, text});
    }
    void openBackup(QWidget*) override { ++backups; }
    void printPersonData(QWidget*, JobRunner&, int position) override { printed.append(position); }
    void eraseOnRequest(QWidget*, JobRunner&, int position, std::function<void()>) override {
        erased.append(position);
    }
};

// A temporary program folder with a fixed clock and recording services.
// Ticks when the test says so, for every owner still there.
class ManualTicker : public Ticker {
public:
    void every(QObject* owner, int ms, std::function<void()> tick) override;
    void tick();
    QList<int> intervals; // of every owner asked for, in order

private:
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> m_ticks;
};

struct TestServices {
    TempFolder folder;
    FakeClock clock;
    RecordingMessages messages;
    RecordingOpener opener;
    // The data folder's own disk, through its gate.
    DiskSteps disk;
    PdfPrinter printer;
    ScriptedFileDialog files;
    MemorySettings settings;
    // Long work runs at once, in order; a test of the threads puts a
    // ThreadExecutor in its place.
    InlineExecutor jobs;
    ManualTicker ticker;
    RecordingLinks links;
    Services services;

    TestServices();
    QString path(const QString& name) const { return folder.path(name); }
};

// A share that answers slowly: the services' reads wait at a gate until the
// test lets them go, and long work runs on threads. The gate opens before the
// threads are waited for as it goes, and the disk outlives them.
struct SlowShare {
    HeldDisk disk;
    ThreadExecutor threads;
    explicit SlowShare(TestServices& t) : disk(t.folder.root()) {
        t.services.jobs = &threads;
        t.services.disk = &disk;
    }
    ~SlowShare() { disk.release(); }
};

// Walks a record form from its first record to its last, pressing its save
// button on each without changing anything; fails the test where the
// position or the message is not what an unchanged save gives.
void resaveEveryRecord(QWidget* form, int count, const char* saveButton,
                       const RecordingMessages& messages);

} // namespace quarvenda::test

Q_DECLARE_METATYPE(quarvenda::CodeCheck)
