#include "common/RecordFile.h"
#include "common/RecordLines.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <future>
#include <system_error>
#include <thread>
#include <vector>

using namespace quarvenda;

namespace {

const RecordLayout kLayout{{"Cognome", 50}, {"Nome", 50}, {"Tel", 20}, {"Note", 250}};
enum { Cognome, Nome, Tel, Note };

QByteArray record(const QString& surname, const QString& name, const QString& tel = {},
                  const QString& note = {}) {
    CountedRecord r(kLayout);
    r.setText(Cognome, surname);
    r.setText(Nome, name);
    r.setText(Tel, tel);
    r.setText(Note, note);
    return r.bytes();
}

const LineFormula kFormula({LinePiece::name(12), LinePiece::fixed("  Tel. "),
                            LinePiece::text(Tel, 6), LinePiece::fixed("  Note: "),
                            LinePiece::text(Note)},
                           kLayout, Cognome, Nome);

} // namespace

class TestRecordLines : public QObject {
    Q_OBJECT
private slots:
    void lineIsMadeOfFixedPieces_data();
    void lineIsMadeOfFixedPieces();
    void sortFoldsOnlyAToZ();
    void sortComparesCharactersNotBytes();
    void aLongListSortsAsAShortOne();
    void linesAlikeAtTheStartSortByTheRest();
    void quickFindWalksAndWraps();
    void quickFindOnEmptyTextOrList();
    void filters_data();
    void filters();
    void reidentifyAppliesEveryEqualLineInFileOrder();
    void aSearchReadInStretchesListsInFileOrder_data();
    void aSearchReadInStretchesListsInFileOrder();
    void withNoSecondThreadALongListIsReadAndSortedWhole();
};

void TestRecordLines::lineIsMadeOfFixedPieces_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("line");
    QTest::newRow("padded") << record("Rossi", "Mario", "333", "auto")
                            << "Rossi Mario   Tel. 333     Note: auto";
    QTest::newRow("long name cut")
        << record("Abbondanzieri", "Maria", "3331234567") << "Abbondanzier  Tel. 333123  Note: ";
    QTest::newRow("trimmed fields")
        << record("  Neri ", " Ugo ", " 1 ", "  a b  ") << "Neri Ugo      Tel. 1       Note: a b";
}

void TestRecordLines::lineIsMadeOfFixedPieces() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, line);
    QCOMPARE(kFormula.build(bytes), line);
    LineList listed;
    kFormula.appendTo(bytes, listed);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.at(0), line);
}

void TestRecordLines::sortFoldsOnlyAToZ() {
    LineList lines(
        QStringList{"rossi", "Bianchi", "ROSSI b", "Èrcole", "ercole", "_x", "Zeta", "[y"});
    lines.sort();
    // A-Z ignore case; "_" (95) and "[" (91) fall after the capitals they are compared with;
    // "È" keeps its own code and sorts after every ASCII character.
    QCOMPARE(lines.toStringList(),
             (QStringList{"Bianchi", "ercole", "rossi", "ROSSI b", "Zeta", "[y", "_x", "Èrcole"}));
}

void TestRecordLines::aLongListSortsAsAShortOne() {
    // Long enough to be sorted in two halves and merged: the order holds
    // across the halves, and lines equal but for case keep their order.
    const char* const surnames[] = {"rossi", "Bianchi", "ROSSI", "verdi", "Rossi", "bianchi"};
    LineList lines;
    for (int i = 0; i < 30000; ++i)
        lines.append(QStringLiteral("%1 %2")
                         .arg(QString::fromLatin1(surnames[i % 6]))
                         .arg((i * 7919) % 1000, 3, 10, QLatin1Char('0')));
    LineList sorted = lines;
    sorted.sort();
    QCOMPARE(sorted.size(), qsizetype(30000));
    QCOMPARE(sorted.first(), QStringLiteral("Bianchi 001"));
    QCOMPARE(sorted.at(1), QStringLiteral("bianchi 001"));
    QCOMPARE(sorted.at(2), QStringLiteral("Bianchi 001"));
    QCOMPARE(sorted.last(), QStringLiteral("verdi 999"));
    // Every "rossi 124" in any case: in the order they were added.
    QStringList rossi;
    for (qsizetype i = 0; i < sorted.size(); ++i)
        if (sorted.at(i).toUpper() == u"ROSSI 124")
            rossi.append(sorted.at(i));
    QStringList added;
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).toUpper() == u"ROSSI 124")
            added.append(lines.at(i));
    QCOMPARE(rossi, added);
    QVERIFY(rossi.size() > 2);
    for (qsizetype i = 1; i < sorted.size(); ++i)
        QVERIFY(sorted.at(i - 1).toUpper() <= sorted.at(i).toUpper());
}

void TestRecordLines::linesAlikeAtTheStartSortByTheRest() {
    // Longer than the part of a line the sort looks at first (24 characters).
    LineList lines(QStringList{"Rossi Mario        Cel. 333 b", "ROSSI MARIO        Cel. 333 A",
                               "Rossi Mario        Cel. 333 _", "rossi mario        Cel. 333 a",
                               "Rossi Mario        Cel. 333", "Rossi Mario        Cel. 33",
                               "Rossi Mario        Cel. 3", "Rossi Mario        Cel. 3"});
    lines.sort();
    QCOMPARE(lines.toStringList(),
             (QStringList{"Rossi Mario        Cel. 3", "Rossi Mario        Cel. 3",
                          "Rossi Mario        Cel. 33", "Rossi Mario        Cel. 333",
                          "ROSSI MARIO        Cel. 333 A", "rossi mario        Cel. 333 a",
                          "Rossi Mario        Cel. 333 b", "Rossi Mario        Cel. 333 _"}));
}

void TestRecordLines::sortComparesCharactersNotBytes() {
    // Kept as bytes 0x80, 0x9F, 0xC8 and "z": by character code "€" is 0x20AC
    // and "Ÿ" 0x178, so both sort after "È" (0xC8).
    LineList lines;
    lines.append(QByteArrayView("\x80 uno"));
    lines.append(QByteArrayView("\x9F"));
    lines.append(QByteArrayView("\xC8rcole"));
    lines.append(QByteArrayView("z"));
    lines.sort();
    QCOMPARE(lines.toStringList(), (QStringList{"z", "Èrcole", "Ÿ", "€ uno"}));
}

void TestRecordLines::quickFindWalksAndWraps() {
    const QStringList lines{"Bianchi Laura", "Rossi Mario", "ROSSINI Anna", "Verdi Ugo"};
    QString last;
    QuickFindStep step = quickFind(lines, -1, "rossi", last);
    QCOMPARE(step.select, 1);
    step = quickFind(lines, 1, "rossi", last);
    QCOMPARE(step.select, 2);
    step = quickFind(lines, 2, "rossi", last);
    QCOMPARE(step.select, 1); // wraps back to the first match
    // A new text starts again from the top, the first line tried first.
    step = quickFind(lines, 2, "BIANCHI", last);
    QCOMPARE(step.select, 0);
    QCOMPARE(last, QStringLiteral("bianchi"));
    // A capital with an accent does not fold.
    step = quickFind(QStringList{"Èrcole", "èrcole"}, 0, QStringLiteral("è"), last);
    QCOMPARE(step.select, 1);
}

void TestRecordLines::quickFindOnEmptyTextOrList() {
    QString last;
    QuickFindStep step = quickFind({"Rossi"}, -1, "", last);
    QCOMPARE(step.select, 0); // only the first line gets selected
    step = quickFind({"Rossi", "Verdi"}, 1, "", last);
    QCOMPARE(step.select, -1);
    step = quickFind({}, -1, "rossi", last);
    QVERIFY(step.emptyList);
    QCOMPARE(kQuickFindEmpty,
             QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestRecordLines::filters_data() {
    QTest::addColumn<QString>("surname");
    QTest::addColumn<QString>("note");
    QTest::addColumn<bool>("found");
    QTest::newRow("substring, case folded") << "ross"
                                            << "" << true;
    QTest::newRow("capitals in the filter") << "OSSI"
                                            << "" << true;
    QTest::newRow("trailing blank is sought") << "rossi "
                                              << "" << false;
    QTest::newRow("blanks only: not set") << "   "
                                          << "   " << true;
    QTest::newRow("both must match") << "rossi"
                                     << "targa" << true;
    QTest::newRow("one fails") << "rossi"
                               << "badge" << false;
    QTest::newRow("accent does not fold") << "" << QStringLiteral("CITTÀ") << false;
    QTest::newRow("accent matches itself") << "" << QStringLiteral("città") << true;
    QTest::newRow("a question mark") << "" << QStringLiteral("(ok?)") << true;
    // "Ł" has no Windows-1252 byte: it would be written "?", but no field holds it.
    QTest::newRow("a character no field holds") << "" << QStringLiteral("(okŁ)") << false;
}

void TestRecordLines::filters() {
    QFETCH(QString, surname);
    QFETCH(QString, note);
    QFETCH(bool, found);
    FilterSet set(kLayout);
    set.add(Cognome, surname);
    set.add(Note, note);
    QCOMPARE(set.matches(record("Grossi", "Anna", "", QStringLiteral("Targa AB123 (ok?), città"))),
             found);
}

void TestRecordLines::reidentifyAppliesEveryEqualLineInFileOrder() {
    QTemporaryDir dir;
    DiskSteps disk(dir.path());
    const QString path = dir.filePath("dati.rec");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(record("Rossi", "Mario", "333", "prima") + record("Verdi", "Ugo") +
                record("Rossi", "Mario", "333", "prima") + QByteArray(7, 'x'));
    }
    const QString line = kFormula.build(record("Rossi", "Mario", "333", "prima"));
    QList<int> applied;
    reidentify(
        path, kLayout, kFormula, QStringLiteral("  ") + line + QStringLiteral("  "),
        [&](QByteArrayView bytes, int position) {
            QCOMPARE(readCounted(bytes.data(), 50), QStringLiteral("Rossi"));
            applied.append(position);
        },
        disk);
    QCOMPARE(applied, (QList<int>{1, 3}));
    QVERIFY_THROWS_EXCEPTION(IoError, reidentify(
                                          dir.filePath("manca/dati.rec"), kLayout, kFormula, line,
                                          [](QByteArrayView, int) {}, disk));
}

void TestRecordLines::aSearchReadInStretchesListsInFileOrder_data() {
    QTest::addColumn<int>("readers");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("lines");
    const QStringList all{
        "Rossi Mario   Tel.         Note: uno", "Verdi Ugo     Tel.         Note: tre",
        "Grossi Anna   Tel.         Note: quattro", "Rossi Mario   Tel.         Note: sei",
        "Bianchi Eva   Tel.         Note: sette"};
    QTest::newRow("one reader") << 1 << "" << all;
    QTest::newRow("two readers") << 2 << "" << all;
    QTest::newRow("three readers") << 3 << "" << all;
    QTest::newRow("three readers, filtered")
        << 3 << "ross"
        << QStringList{"Rossi Mario   Tel.         Note: uno",
                       "Grossi Anna   Tel.         Note: quattro",
                       "Rossi Mario   Tel.         Note: sei"};
}

void TestRecordLines::aSearchReadInStretchesListsInFileOrder() {
    QFETCH(int, readers);
    QFETCH(QString, filter);
    QFETCH(QStringList, lines);
    QTemporaryDir dir;
    DiskSteps disk(dir.path());
    const QString path = dir.filePath("dati.rec");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Emptied cards, never listed, at the start of the second and third stretch.
        f.write(record("Rossi", "Mario", "", "uno") + record("", "") +
                record("Verdi", "Ugo", "", "tre") + record("Grossi", "Anna", "", "quattro") +
                record("", "") + record("Rossi", "Mario", "", "sei") +
                record("Bianchi", "Eva", "", "sette"));
    }
    FilterSet filters(kLayout);
    filters.add(Cognome, filter);
    const ListLines found =
        searchRecords(path, filters, kFormula, disk, nullptr, ReadSharing{readers, 1});
    QCOMPARE(found.lines.toStringList(), lines);
    QVERIFY(found.complete);
}

// A process so short of memory that no thread can have a stack: the
// search reads its stretches one after the other and the sort sorts
// alone. Run in a child, which alone is held to that limit.
void TestRecordLines::withNoSecondThreadALongListIsReadAndSortedWhole() {
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("the address sanitizer needs more address space than the limit leaves");
#endif
    QTemporaryDir dir;
    DiskSteps disk(dir.path());
    const QString path = dir.filePath("dati.rec");
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // Written from the last to the first, so that sorting reverses them.
        for (int i = 24999; i >= 0; --i)
            f.write(
                record(QStringLiteral("Rossi"), QStringLiteral("%1").arg(i, 5, 10, QChar(u'0'))));
    }
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The address space in use now and 6 MB more: enough for the list,
        // not for a thread's stack of 8 MB.
        QFile statm(QStringLiteral("/proc/self/statm"));
        if (!statm.open(QIODevice::ReadOnly))
            _exit(2);
        const rlim_t inUse =
            statm.readAll().split(' ').value(0).toULongLong() * rlim_t(getpagesize());
        const rlimit limit{inUse + (6 << 20), inUse + (6 << 20)};
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(3);
        // Stacks of threads ended before the fork are kept for new threads:
        // they are taken up by threads that wait here till the child ends.
        std::promise<void> never;
        const std::shared_future<void> end = never.get_future().share();
        std::vector<std::thread> waiting;
        for (;;) {
            try {
                waiting.emplace_back([end] { end.wait(); });
            } catch (const std::system_error&) {
                break;
            }
            if (waiting.size() > 100)
                _exit(5);
        }
        try {
            FilterSet none(kLayout);
            ListLines found = searchRecords(path, none, kFormula, disk, nullptr, ReadSharing{2, 1});
            found.lines.sort();
            bool inOrder = found.complete && found.lines.size() == 25000;
            for (qsizetype i = 0; inOrder && i < found.lines.size(); ++i)
                inOrder = found.lines.at(i).startsWith(
                    QStringLiteral("Rossi %1").arg(i, 5, 10, QChar(u'0')));
            _exit(inOrder ? 0 : 1);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    // 1: wrong lines; 2, 3: the limit could not be set; 4: a failure thrown;
    // 5: threads without end
    QCOMPARE(WEXITSTATUS(status), 0);
}

QTEST_APPLESS_MAIN(TestRecordLines)
#include "TestRecordLines.moc"
