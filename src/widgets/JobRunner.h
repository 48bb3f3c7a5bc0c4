#pragma once

#include "WindowsLog.h"
#include "common/FormMessages.h"
#include "common/IoError.h"
#include "common/Log.h"
#include "common/Progress.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QThreadPool>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;
class QWidget;

namespace quarvenda {

class MessageService;
struct Services;

// Runs `work` and keeps what it gives, or what it throws: an IoError as it
// is, anything else as an IoError Unexpected. Nothing a job throws is lost,
// and every failure leaves its line in the log, whoever answers it.
template <class Result, class Work>
void catchInto(std::optional<Result>& result, std::optional<IoError>& error, Work&& work) {
    try {
        result.emplace(work());
    } catch (const IoError& e) {
        qCWarning(windowsLog).noquote() << "work failed:" << failureDetail(e);
        error.emplace(e);
    } catch (const std::exception& e) {
        qCWarning(windowsLog).noquote() << "work failed:" << failureDetail(e);
        error.emplace(QString::fromLocal8Bit(e.what()), IoError::Unexpected);
    } catch (...) {
        qCWarning(windowsLog) << "work failed on something that is no exception";
        error.emplace(QStringLiteral("unknown failure"), IoError::Unexpected);
    }
}

// Where long work runs: on a thread of its own in the program, at once on
// the caller's thread where a test wants every step in order.
class JobExecutor {
public:
    virtual ~JobExecutor() = default;
    virtual QFuture<void> start(std::function<void()> work) = 0;
};

// The program's: a thread pool of its own, apart from the one Qt paints
// with, and large enough that work stopped but still finishing never keeps
// a new job waiting. Going, it waits for whatever still runs.
class ThreadExecutor : public JobExecutor {
public:
    ThreadExecutor();
    ~ThreadExecutor() override;
    QFuture<void> start(std::function<void()> work) override;
    // Waits for every job still running, stopped ones included.
    void waitForAll();

private:
    QThreadPool m_pool;
};

// Runs the work before returning: a finished future.
class InlineExecutor : public JobExecutor {
public:
    QFuture<void> start(std::function<void()> work) override;
};

// One long piece of work of a window at a time, off the window's thread: the
// window keeps repainting, the buttons that would start other work are
// disabled meanwhile, and after a moment a progress bar `prgAvanzamento` and
// "Annulla" (`btnInterrompi`) show in the place given. "Annulla", closing
// the window or stop() end the work at its next chunk, and nothing of it is
// handed on.
//
// The contract every job keeps:
// - The work captures values: paths, copies, pointers to services that
//   outlive every window, shared pointers it co-owns. Never the window, its
//   controls or its members: the window may be gone before the work ends.
// - The result, or the failure, comes back on the window's thread, and only
//   while the runner (and so the window) still exists.
// - Every exception of the work comes back as a failure: an IoError as it
//   was thrown, anything else (memory, a fault) as an IoError Unexpected.
//   Without a handler of the window's, an Unexpected failure is said with
//   kWorkNotCompleted; an IoError is the window's to answer or not, as its
//   Part says.
// - Closing the window never waits: stopped work ends on its own, on the
//   executor's threads, and what it would hand on is dropped.
class JobRunner : public QObject {
    Q_OBJECT
public:
    JobRunner(JobExecutor& executor, MessageService& messages, QWidget* host, const QRect& place,
              QList<QWidget*> startsWork);
    // The window's services: their executor and their message boxes.
    JobRunner(const Services& services, QWidget* host, const QRect& place,
              QList<QWidget*> startsWork);
    // Stops the work; never waits for it.
    ~JobRunner() override;

    bool busy() const { return m_busy; }
    QProgressBar* bar() const { return m_bar; }
    // Stops the running work: nothing of it is handed on, and the window is
    // free at once; the work itself ends at its next chunk.
    void stop();

    template <class Result>
    void run(std::function<Result(Progress&)> work, std::function<void(Result)> done,
             std::function<void(const IoError&)> failed = {}) {
        launch(std::move(work), std::move(done), std::move(failed), false);
    }

    // Work that changes files and must tell what it did: "Annulla" asks it
    // to stop at its next record, the window waits for it meanwhile, and
    // its result is handed on all the same.
    template <class Result>
    void runToEnd(std::function<Result(Progress&)> work, std::function<void(Result)> done,
                  std::function<void(const IoError&)> failed = {}) {
        launch(std::move(work), std::move(done), std::move(failed), true);
    }

private:
    template <class Result>
    void launch(std::function<Result(Progress&)> work, std::function<void(Result)> done,
                std::function<void(const IoError&)> failed, bool toEnd) {
        auto result = std::make_shared<std::optional<Result>>();
        auto error = std::make_shared<std::optional<IoError>>();
        start(
            [work = std::move(work), result, error](Progress& progress) {
                catchInto(*result, *error, [&] { return work(progress); });
            },
            [this, done = std::move(done), failed = std::move(failed), result, error] {
                if (*error) {
                    if (failed)
                        failed(**error);
                    else if ((*error)->kind() == IoError::Unexpected)
                        sayNotCompleted();
                } else if (*result) {
                    done(std::move(**result));
                }
            },
            toEnd);
    }

    void start(std::function<void(Progress&)> work, std::function<void()> handOn, bool toEnd);
    void ended();
    void showProgress();
    void tidyUp();
    void sayNotCompleted();

    JobExecutor& m_executor;
    MessageService& m_messages;
    QWidget* m_host;
    QList<QPointer<QWidget>> m_startsWork;
    QProgressBar* m_bar;
    QPushButton* m_annulla;
    QTimer m_showTimer, m_pollTimer;
    quint64 m_job = 0; // the job whose end is awaited
    std::shared_ptr<Progress> m_progress;
    std::function<void()> m_handOn;
    bool m_busy = false;
    bool m_toEnd = false; // the running work hands on even when stopped
};

// Work with no panel of its own to show: it runs on the executor under the
// same contract as a JobRunner's, and its result, or its failure (anything
// thrown, as an IoError), reaches `owner`'s thread only while `owner` lives.
template <class Result>
void runInBackground(JobExecutor& executor, QObject* owner, std::function<Result()> work,
                     std::function<void(Result)> done, std::function<void(const IoError&)> failed) {
    auto result = std::make_shared<std::optional<Result>>();
    auto error = std::make_shared<std::optional<IoError>>();
    const QFuture<void> future = executor.start(
        [work = std::move(work), result, error] { catchInto(*result, *error, work); });
    const auto handOn = [done = std::move(done), failed = std::move(failed), result, error] {
        if (*error)
            failed(**error);
        else
            done(std::move(**result));
    };
    if (future.isFinished()) {
        handOn();
        return;
    }
    auto* watcher = new QFutureWatcher<void>(owner);
    QObject::connect(watcher, &QFutureWatcher<void>::finished, owner, [watcher, handOn] {
        watcher->deleteLater();
        handOn();
    });
    watcher->setFuture(future);
}

} // namespace quarvenda
