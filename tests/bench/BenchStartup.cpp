// The program's start-up to the first paint of its login window, against a
// bare Qt window built in the same tree: run on demand, on the platform the
// environment names (offscreen, or an X server's):
//   build-tests/tests/bench/BenchStartup
// Each run is a new process; the program and the two bare windows are
// alternated, and medians compared.
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

class BenchStartup : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void programAgainstABareWindow();

private:
    // Milliseconds from the start of `program` to its "first paint".
    qint64 toFirstPaint(const QString& program, const QStringList& arguments);

    QTemporaryDir m_folder;
};

namespace {
constexpr int kRounds = 15;

double median(std::vector<qint64> values) {
    std::sort(values.begin(), values.end());
    return values.size() % 2 ? double(values[values.size() / 2])
                             : (values[values.size() / 2 - 1] + values[values.size() / 2]) / 2.0;
}
} // namespace

void BenchStartup::initTestCase() {
    QVERIFY(m_folder.isValid());
    // A folder made ready once, as a desk's is on every later start.
    QVERIFY(toFirstPaint(QStringLiteral(PROGRAM), {"--cartella", m_folder.path()}) > 0);
}

qint64 BenchStartup::toFirstPaint(const QString& program, const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"),
                       QStringLiteral("quarvenda.startup.debug=true"));
    process.setProcessEnvironment(environment);
    process.setReadChannel(QProcess::StandardError);
    QElapsedTimer clock;
    clock.start();
    process.start(program, arguments);
    qint64 painted = -1;
    while (painted < 0 && process.waitForReadyRead(10000))
        if (process.readAllStandardError().contains("first paint"))
            painted = clock.elapsed();
    process.kill();
    process.waitForFinished();
    return painted;
}

void BenchStartup::programAgainstABareWindow() {
    std::vector<qint64> program, bare, text;
    for (int round = 0; round < kRounds; ++round) {
        bare.push_back(toFirstPaint(QStringLiteral(BARE_WINDOW), {}));
        program.push_back(toFirstPaint(QStringLiteral(PROGRAM), {"--cartella", m_folder.path()}));
        text.push_back(toFirstPaint(QStringLiteral(BARE_WINDOW), {"--text"}));
        QVERIFY(bare.back() > 0 && program.back() > 0 && text.back() > 0);
    }
    const double p = median(program), b = median(bare), t = median(text);
    qInfo("to the first paint, median of %d: program %.1f ms, bare window %.1f ms (%.2fx), "
          "bare window with a line of text %.1f ms (%.2fx); minima %lld, %lld and %lld ms",
          kRounds, p, b, p / b, t, p / t, *std::min_element(program.begin(), program.end()),
          *std::min_element(bare.begin(), bare.end()), *std::min_element(text.begin(), text.end()));
}

QTEST_GUILESS_MAIN(BenchStartup)
#include "BenchStartup.moc"
