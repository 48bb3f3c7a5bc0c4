#include "JobRunner.h"

#include "FormKit.h"
#include "Services.h"

#include <QProgressBar>
#include <QPushButton>
#include <QtConcurrent>

namespace quarvenda {

namespace {
// Work shorter than this shows no progress at all: no flicker for small files.
constexpr int kShowAfterMs = 300;
constexpr int kPollMs = 100;
} // namespace

ThreadExecutor::ThreadExecutor() {
    // Several stopped reads of a slow share may still be finishing while
    // the operator starts the next.
    m_pool.setMaxThreadCount(std::max(8, 2 * QThread::idealThreadCount()));
}

ThreadExecutor::~ThreadExecutor() {
    waitForAll();
}

void ThreadExecutor::waitForAll() {
    m_pool.waitForDone();
}

QFuture<void> ThreadExecutor::start(std::function<void()> work) {
    return QtConcurrent::run(&m_pool, std::move(work));
}

QFuture<void> InlineExecutor::start(std::function<void()> work) {
    work();
    return QtFuture::makeReadyFuture();
}

JobRunner::JobRunner(const Services& services, QWidget* host, const QRect& place,
                     QList<QWidget*> startsWork)
    : JobRunner(*services.jobs, *services.messages, host, place, std::move(startsWork)) {}

JobRunner::JobRunner(JobExecutor& executor, MessageService& messages, QWidget* host,
                     const QRect& place, QList<QWidget*> startsWork)
    : QObject(host), m_executor(executor), m_messages(messages), m_host(host) {
    for (QWidget* w : startsWork)
        m_startsWork.append(w);
    m_bar = new QProgressBar(host);
    m_bar->setObjectName(QStringLiteral("prgAvanzamento"));
    m_bar->setTextVisible(false);
    m_annulla = addButton(host, QStringLiteral("btnInterrompi"), QStringLiteral("Annulla"),
                          QRect(place.right() - 110, place.top(), 110, place.height()));
    m_bar->setGeometry(place.left(), place.top() + place.height() / 4, place.width() - 120,
                       place.height() / 2);
    m_bar->hide();
    m_annulla->hide();
    connect(m_annulla, &QPushButton::clicked, this, &JobRunner::stop);
    m_showTimer.setSingleShot(true);
    m_showTimer.setInterval(kShowAfterMs);
    connect(&m_showTimer, &QTimer::timeout, this, &JobRunner::showProgress);
    m_pollTimer.setInterval(kPollMs);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        if (!m_progress)
            return;
        const qint64 total = m_progress->total();
        // Permille: a file of records may hold more than an int counts.
        m_bar->setRange(0, total > 0 ? 1000 : 0);
        if (total > 0)
            m_bar->setValue(int(std::min<qint64>(1000, m_progress->done() * 1000 / total)));
    });
}

JobRunner::~JobRunner() {
    if (m_progress)
        m_progress->stop();
}

void JobRunner::sayNotCompleted() {
    m_messages.typed(m_host, MessageKind::Error, kWorkNotCompleted);
}

void JobRunner::start(std::function<void(Progress&)> work, std::function<void()> handOn,
                      bool toEnd) {
    // A second press while the first runs starts nothing.
    if (m_busy)
        return;
    m_busy = true;
    m_toEnd = toEnd;
    m_annulla->setEnabled(true);
    m_handOn = std::move(handOn);
    m_progress = std::make_shared<Progress>();
    for (const auto& w : m_startsWork)
        if (w)
            w->setEnabled(false);
    m_showTimer.start();
    m_pollTimer.start();
    const QFuture<void> future =
        m_executor.start([work = std::move(work), progress = m_progress] { work(*progress); });
    if (future.isFinished()) {
        ended();
        return;
    }
    // A watcher per job: the end of a job stopped earlier can never end the next one.
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, job = ++m_job] {
        watcher->deleteLater();
        if (m_busy && m_job == job)
            ended();
    });
    watcher->setFuture(future);
}

void JobRunner::ended() {
    if (!m_busy)
        return;
    const bool stopped = m_progress->stopped();
    auto handOn = std::move(m_handOn);
    tidyUp();
    if ((!stopped || m_toEnd) && handOn)
        handOn();
}

void JobRunner::stop() {
    if (!m_busy)
        return;
    m_progress->stop();
    if (m_toEnd) {
        m_annulla->setEnabled(false); // asked once; the work ends at its next record
        return;
    }
    ++m_job; // its end, when it comes, is no one's business
    m_handOn = nullptr;
    tidyUp();
}

void JobRunner::tidyUp() {
    m_busy = false;
    m_showTimer.stop();
    m_pollTimer.stop();
    m_bar->hide();
    m_annulla->hide();
    for (const auto& w : m_startsWork)
        if (w)
            w->setEnabled(true);
    m_progress.reset();
}

void JobRunner::showProgress() {
    m_bar->show();
    m_bar->raise();
    m_annulla->show();
    m_annulla->raise();
}

} // namespace quarvenda
