#include "Fakes.h"
#include "Files.h"
#include "common/FailureLog.h"
#include "widgets/JobRunner.h"

#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSemaphore>
#include <QTest>
#include <QThread>
#include <QTimer>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

// A window with a button that starts work, and the work it starts: it waits
// at a gate the test opens, telling how far it got.
struct Desk {
    // Declared first, gone last: the executor waits for the work, which waits here.
    QSemaphore gate;
    std::atomic<QThread*> worker{nullptr};
    std::atomic<int> ended{0}; // works that have returned
    QList<int> handedOn;
    QList<QThread*> handedOnThreads;
    RecordingMessages messages;
    ThreadExecutor executor;
    QWidget window;
    QPushButton* start = new QPushButton(QStringLiteral("Cerca"), &window);
    JobRunner& jobs = *new JobRunner(executor, messages, &window, QRect(10, 60, 400, 30), {start});

    Desk() {
        window.resize(420, 120);
        window.show();
    }
    ~Desk() { gate.release(1000); }

    void run(int result) {
        jobs.run<int>(
            [this, result](Progress& progress) {
                worker = QThread::currentThread();
                progress.setTotal(2);
                progress.advance(1);
                gate.acquire();
                progress.advance(1);
                ++ended;
                if (result < 0)
                    throw IoError(QStringLiteral("the share went away"));
                return result;
            },
            [this](int r) {
                handedOn.append(r);
                handedOnThreads.append(QThread::currentThread());
            },
            [this](const IoError&) { handedOn.append(-1); });
    }
    QWidget* annulla() const { return window.findChild<QWidget*>(QStringLiteral("btnInterrompi")); }
};

} // namespace

class TestJobRunner : public QObject {
    Q_OBJECT
private slots:
    void workRunsOffTheWindowThreadWhileTheWindowLives();
    void annullaDropsWhatTheWorkWouldHaveHandedOn();
    void annullaOnWorkThatChangesFilesWaitsForWhatItDid();
    void aFailureComesBackOnTheWindowThread();
    void inlineWorkHandsOnBeforeRunReturns();
    void anyExceptionComesBackAsAFailure_data();
    void anyExceptionComesBackAsAFailure();
    void aNewJobRunsWhileAStoppedOneIsStillHeld();
    void closingTheWindowDuringWorkNeverWaits();
};

void TestJobRunner::workRunsOffTheWindowThreadWhileTheWindowLives() {
    Desk d;
    d.run(7);
    QVERIFY(d.jobs.busy());
    QVERIFY(!d.start->isEnabled());
    // The window's own thread goes on: its timers fire while the work waits.
    bool ticked = false;
    QTimer::singleShot(50, &d.window, [&] { ticked = true; });
    QTRY_VERIFY(ticked);
    QTRY_VERIFY(d.jobs.bar()->isVisible());
    QVERIFY(d.annulla()->isVisible());
    QTRY_COMPARE(d.jobs.bar()->value(), 500); // one of two steps
    QVERIFY(d.worker.load() != nullptr);
    QVERIFY(d.worker.load() != QThread::currentThread());
    // A second press while the first runs starts nothing.
    d.run(8);
    d.gate.release();
    QTRY_VERIFY(!d.jobs.busy());
    QCOMPARE(d.handedOn, QList<int>{7});
    QCOMPARE(d.handedOnThreads, QList<QThread*>{QThread::currentThread()});
    QVERIFY(d.start->isEnabled());
    QVERIFY(!d.jobs.bar()->isVisible());
    QVERIFY(!d.annulla()->isVisible());
}

void TestJobRunner::annullaDropsWhatTheWorkWouldHaveHandedOn() {
    Desk d;
    d.run(7);
    QTRY_VERIFY(d.annulla()->isVisible());
    QTest::mouseClick(d.annulla(), Qt::LeftButton);
    // Free at once, though the work still waits at its gate.
    QVERIFY(!d.jobs.busy());
    QVERIFY(d.start->isEnabled());
    QVERIFY(!d.annulla()->isVisible());
    d.gate.release();
    QTRY_COMPARE(d.ended.load(), 1);
    // Whatever the stopped work's end posts to the window has been delivered.
    QCoreApplication::processEvents();
    QVERIFY(d.handedOn.isEmpty());
    // The next press is a job of its own.
    d.run(9);
    d.gate.release();
    QTRY_COMPARE(d.handedOn, QList<int>{9});
}

void TestJobRunner::annullaOnWorkThatChangesFilesWaitsForWhatItDid() {
    Desk d;
    d.jobs.runToEnd<int>(
        [&d](Progress& progress) {
            int records = 0;
            while (!progress.stopped() && records < 1000) {
                ++records;
                if (records == 3)
                    d.gate.acquire(); // held here until the test has pressed "Annulla"
            }
            return records;
        },
        [&d](int records) { d.handedOn.append(records); });
    QTRY_VERIFY(d.annulla()->isVisible());
    QTest::mouseClick(d.annulla(), Qt::LeftButton);
    // Still busy: the window waits for the work to reach its next record.
    QVERIFY(d.jobs.busy());
    QVERIFY(!d.start->isEnabled());
    QVERIFY(!d.annulla()->isEnabled());
    d.gate.release();
    QTRY_VERIFY(!d.jobs.busy());
    QCOMPARE(d.handedOn, QList<int>{3});
    QVERIFY(d.start->isEnabled());
    QVERIFY(!d.annulla()->isVisible());
}

void TestJobRunner::aFailureComesBackOnTheWindowThread() {
    Desk d;
    d.run(-1);
    d.gate.release();
    QTRY_COMPARE(d.handedOn, QList<int>{-1});
    QVERIFY(d.start->isEnabled());
}

void TestJobRunner::inlineWorkHandsOnBeforeRunReturns() {
    InlineExecutor inline_;
    RecordingMessages messages;
    QWidget window;
    auto* start = new QPushButton(&window);
    JobRunner& jobs = *new JobRunner(inline_, messages, &window, QRect(0, 0, 200, 30), {start});
    int got = 0;
    jobs.run<int>([](Progress&) { return 5; }, [&](int r) { got = r; });
    QCOMPARE(got, 5);
    QVERIFY(!jobs.busy());
    QVERIFY(start->isEnabled());
}

void TestJobRunner::anyExceptionComesBackAsAFailure_data() {
    QTest::addColumn<bool>("handled");
    QTest::newRow("the window answers it") << true;
    QTest::newRow("the window has no answer of its own") << false;
}

// A zip entry that claims a petabyte: the allocation throws, and the window
// still hears of it, its buttons back.
void TestJobRunner::anyExceptionComesBackAsAFailure() {
    QFETCH(bool, handled);
    TempFolder logFolder;
    const FailureLog log(logFolder.root(), 4096, FailureLog::Journal::Off);
    InlineExecutor inline_;
    RecordingMessages messages;
    QWidget window;
    auto* start = new QPushButton(&window);
    JobRunner& jobs = *new JobRunner(inline_, messages, &window, QRect(0, 0, 200, 30), {start});
    QList<IoError::Kind> failures;
    const auto failed = [&](const IoError& e) { failures.append(e.kind()); };
    jobs.run<int>([](Progress&) -> int { throw std::bad_alloc(); }, [](int) {},
                  handled ? std::function<void(const IoError&)>(failed) : nullptr);
    QVERIFY(!jobs.busy());
    QVERIFY(start->isEnabled());
    QCOMPARE(failures, handled ? QList{IoError::Unexpected} : QList<IoError::Kind>());
    // Its what() is in the log, whoever answered it.
    const QByteArray logged = readBytes(log.path());
    QVERIFY2(logged.endsWith(" quarvenda.windows: work failed: [exception] std::bad_alloc\n"),
             logged.constData());
    QCOMPARE(messages.shown, handled
                                 ? QList<Message>()
                                 : QList{Message::typed(MessageKind::Error, kWorkNotCompleted)});
    QCOMPARE(kWorkNotCompleted,
             QStringLiteral("Attenzione: il lavoro non è stato completato a causa di un errore "
                            "inatteso (per esempio memoria insufficiente).\n\r\n\rRiprovare; se "
                            "l'errore si ripete, chiudere il programma e riaprirlo."));
}

// On two cores: the stopped read holds a thread, the next one gets another.
void TestJobRunner::aNewJobRunsWhileAStoppedOneIsStillHeld() {
    Desk d;
    d.run(7);
    QTRY_VERIFY(d.annulla()->isVisible());
    QTest::mouseClick(d.annulla(), Qt::LeftButton);
    d.jobs.run<int>([](Progress&) { return 8; }, [&d](int r) { d.handedOn.append(r); });
    QTRY_COMPARE(d.handedOn, QList<int>{8});
    QCOMPARE(d.ended.load(), 0); // the first is still at its gate
    d.gate.release();
    QTRY_COMPARE(d.ended.load(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(d.handedOn, QList<int>{8});
}

void TestJobRunner::closingTheWindowDuringWorkNeverWaits() {
    QSemaphore gate;
    std::atomic<bool> ended{false};
    RecordingMessages messages;
    ThreadExecutor executor;
    auto window = std::make_unique<QWidget>();
    auto* start = new QPushButton(window.get());
    JobRunner& jobs =
        *new JobRunner(executor, messages, window.get(), QRect(0, 0, 200, 30), {start});
    bool handedOn = false;
    jobs.run<int>(
        [&gate, &ended](Progress&) {
            gate.acquire();
            ended = true;
            return 1;
        },
        [&handedOn](int) { handedOn = true; });
    window.reset(); // returns while the work is still held
    QVERIFY(!ended);
    gate.release();
    QTRY_VERIFY(ended);
    QCoreApplication::processEvents();
    QVERIFY(!handedOn);
    QVERIFY(messages.shown.isEmpty());
}

QTEST_MAIN(TestJobRunner)
#include "TestJobRunner.moc"
