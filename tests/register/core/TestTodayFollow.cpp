// The lists of today brought up to date with what another desk wrote,
// reading only what changed.
#include "Files.h"
#include "register/core/TodayFollow.h"

#include <QFile>
#include <QTest>

#include <atomic>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {

constexpr int kSize = 792; // one visit
// Every list in these tests is worked out against this date, so the dates in year() are chosen
// around it: "Oggi" enters on it and "Uscito" leaves on it.
const QString kToday = QStringLiteral("20/05/2014");

// Builds the bytes of a single record. An empty `left` leaves both exit fields unset, which is how
// a visitor still inside is represented; the pointer is dereferenced, so it must not be null.
QByteArray visit(const char* surname, const char* entered, const char* left) {
    F r;
    r.setText(F::DataEnt, entered);
    r.setText(F::OraEnt, "08:00");
    r.setText(F::Cognome, surname);
    r.setText(F::Nome, "N.");
    r.setText(F::Motivo, "Riunione");
    if (*left) {
        r.setText(F::DataUsc, left);
        r.setText(F::OraUsc, "12:00");
    }
    return r.bytes();
}

// A year of 200 visits that left long ago, then two still inside, one
// entered today, one that left today.
QByteArray year() {
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += visit("Passato", "02/01/2014", "02/01/2014");
    // The 200 earlier records take positions 0 to 199, so "Dentro" is at 200, which the exit
    // change overwrites, and "Uscito" is last at 203, which the shortening drops.
    bytes += visit("Dentro", "19/05/2014", "");
    bytes += visit("Ancora", "18/05/2014", "");
    bytes += visit("Oggi", "20/05/2014", "");
    bytes += visit("Uscito", "19/05/2014", "20/05/2014");
    return bytes;
}

// The real disk, counting what it reads.
class CountingDisk : public DiskSteps {
public:
    using DiskSteps::DiskSteps;
    std::atomic<qint64> bytesRead{0};
    qint64 read(QFile& file, char* into, qint64 size) override {
        const qint64 got = DiskSteps::read(file, into, size);
        // A negative result from a failed read counts as nothing, so it cannot lower the total.
        bytesRead += std::max<qint64>(got, 0);
        return got;
    }
};

// What the list shows, in its order, and what the whole read of the file gives.
QStringList shown(const TodayRead& read) {
    // Sorted here and in whole(), so comparisons check which lines are listed and not their order.
    QStringList lines = todayLines(read).toStringList();
    lines.sort();
    return lines;
}
QStringList whole(const QString& path, TodayList list, DiskSteps& disk) {
    QStringList lines = fillTodayList(path, list, kToday, disk).lines.toStringList();
    lines.sort();
    return lines;
}

// The position counts from 0: position 200 starts at byte 200 * 792 = 158400. ReadWrite keeps the
// rest of the file, which WriteOnly alone would truncate.
void overwrite(const QString& path, qint64 position, const QByteArray& record) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.seek(position * kSize));
    QCOMPARE(f.write(record), kSize);
}

} // namespace

class TestTodayFollow : public QObject {
    Q_OBJECT
private slots:
    void aChangeIsReadAsLittleAsItCan_data();
    void aChangeIsReadAsLittleAsItCan();
    void aFileThatCannotBeLookedAtLeavesTheList();
};

void TestTodayFollow::aChangeIsReadAsLittleAsItCan_data() {
    QTest::addColumn<int>("list");
    QTest::addColumn<QString>("change");
    QTest::addColumn<int>("refresh");   // TodayRefresh
    QTest::addColumn<qint64>("visits"); // read by the refresh
    // Adds one row per list for a change. The list's numeric value picks its count from `visits`,
    // so the array must follow the order of the TodayList values.
    const auto each = [](const char* change, int refresh, std::array<qint64, 3> visits) {
        for (const TodayList list :
             {TodayList::NonUsciti, TodayList::EntratiOggi, TodayList::UscitiOggi})
            QTest::addRow("%s, list %d", change, int(list))
                << int(list) << change << refresh << visits[size_t(list)];
    };
    // The listed visits and those still inside are read again with the new one.
    each("nothing", int(TodayRefresh::Unchanged), {0, 0, 0});
    // Three visitors are inside: Dentro, Ancora and Oggi. The first two lists show nobody else, so
    // 3 + 1 new are read; the list of exits also rereads Uscito, giving 1 + 3 + 1 = 5.
    each("a visit added", int(TodayRefresh::Appended), {3 + 1, 3 + 1, 1 + 3 + 1});
    each("an exit and a visit added", int(TodayRefresh::Appended), {3 + 1, 3 + 1, 1 + 3 + 1});
    // The file keeps its size of 204 visits, so with nothing appended the whole of it is read
    // again.
    each("an exit registered", int(TodayRefresh::Whole), {204, 204, 204});
    each("the file shortened", int(TodayRefresh::Whole), {203, 203, 203});
    each("a new day", int(TodayRefresh::Whole), {204, 204, 204});
}

void TestTodayFollow::aChangeIsReadAsLittleAsItCan() {
    QFETCH(int, list);
    QFETCH(QString, change);
    QFETCH(int, refresh);
    QFETCH(qint64, visits);
    TempFolder folder;
    CountingDisk disk(folder.root());
    const QString path = folder.path("2014.vis");
    writeBytes(path, year());
    TodayRead read{.list = TodayList(list)};
    QCOMPARE(refreshToday(read, path, kToday, false, disk), TodayRefresh::Whole);
    QCOMPARE(shown(read), whole(path, TodayList(list), disk));
    // Read again once the change has settled, as the next look does.
    QCOMPARE(refreshToday(read, path, kToday, false, disk), TodayRefresh::Settled);
    // Only from this settled state does a further look cost no reads, so the change below is
    // measured from here.
    QCOMPARE(refreshToday(read, path, kToday, false, disk), TodayRefresh::Unchanged);
    const QStringList before = shown(read);

    QString day = kToday;
    if (change.contains(u"exit"))
        overwrite(path, 200, visit("Dentro", "19/05/2014", "20/05/2014"));
    if (change.contains(u"added")) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::Append));
        f.write(visit("Nuovo", "20/05/2014", ""));
    }
    if (change.contains(u"shortened"))
        QVERIFY(QFile::resize(path, 203 * kSize));
    // A new day alone leaves the file untouched: only the date passed to the refresh differs.
    if (change.contains(u"day"))
        day = QStringLiteral("21/05/2014");
    else if (change != u"nothing") {
        // Written a second later, whatever the file system's clock ticks by.
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(f.fileTime(QFileDevice::FileModificationTime).addSecs(1),
                              QFileDevice::FileModificationTime));
    }
    // The earlier refreshes and whole() read through the same disk, so the count restarts just
    // before the refresh being measured. The comparison read comes after the count is checked.
    disk.bytesRead = 0;
    QCOMPARE(int(refreshToday(read, path, day, false, disk)), refresh);
    QCOMPARE(disk.bytesRead.load(), visits * kSize);
    // Uses `day` because whole() is fixed to kToday and would give the wrong list after a change
    // of day.
    QStringList now = fillTodayList(path, TodayList(list), day, disk).lines.toStringList();
    now.sort();
    QCOMPARE(shown(read), now);
    if (change == u"nothing")
        QCOMPARE(shown(read), before);
}

void TestTodayFollow::aFileThatCannotBeLookedAtLeavesTheList() {
    TempFolder folder;
    const QString path = folder.path("2014.vis");
    writeBytes(path, year());
    TodayRead read{.list = TodayList::NonUsciti};
    refreshToday(read, path, kToday, false, folder.disk());
    const QStringList before = shown(read);
    QVERIFY(QFile::remove(path));
    // The path becomes a link to a file that was never created, so the name is still in the folder
    // but leads nowhere. The original has to be removed first, as link() does not replace an
    // existing file.
    QVERIFY(QFile::link(folder.path("altrove.vis"), path));
    QVERIFY_THROWS_EXCEPTION(IoError, refreshToday(read, path, kToday, false, folder.disk()));
    // The refresh that throws must leave `read` as it was, still showing the three visitors
    // inside.
    QCOMPARE(shown(read), before);
    QCOMPARE(before.size(), 3);
}

QTEST_GUILESS_MAIN(TestTodayFollow)
#include "TestTodayFollow.moc"
