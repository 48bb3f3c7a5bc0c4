#pragma once

#include "common/IoError.h"
#include "common/Progress.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QProgressBar;
class QPushButton;
class QWidget;

namespace quarvenda {

// Where long work runs: on a thread of its own in the program, at once on
// the caller's thread where a test wants every step in order.
class JobExecutor {
public:
    virtual ~JobExecutor() = default;
    virtual QFuture<void> start(std::function<void()> work) = 0;
};

// The program's: Qt's thread pool.
class ThreadExecutor : public JobExecutor {
public:
    QFuture<void> start(std::function<void()> work) override;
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
// handed on. The result, or the IoError that ended the work, comes back on
// the window's thread.
class JobRunner : public QObject {
    Q_OBJECT
public:
    JobRunner(JobExecutor& executor, QWidget* host, const QRect& place, QList<QWidget*> startsWork);
    // Stops the work and waits for it: it may read what the window holds.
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
                try {
                    result->emplace(work(progress));
                } catch (const IoError& e) {
                    error->emplace(e);
                }
            },
            [done = std::move(done), failed = std::move(failed), result, error] {
                if (*error) {
                    if (failed)
                        failed(**error);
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

    JobExecutor& m_executor;
    QList<QPointer<QWidget>> m_startsWork;
    QProgressBar* m_bar;
    QPushButton* m_annulla;
    QTimer m_showTimer, m_pollTimer;
    QList<QFuture<void>> m_running; // waited for before the window goes
    quint64 m_job = 0;              // the job whose end is awaited
    std::shared_ptr<Progress> m_progress;
    std::function<void()> m_handOn;
    bool m_busy = false;
    bool m_toEnd = false; // the running work hands on even when stopped
};

} // namespace quarvenda
