/*
 * Checks the finished PDF manual from the outside: its text through pdfPages, taken as one string
 * per page, and its pictures through the pdfimages program. Each test reads the file afresh, so
 * the tests share no state and need no order. Headings and picture sizes are compared with lists
 * written here, so renaming a chapter or retaking a window picture means changing these lists too.
 */
#include "Files.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

using namespace quarvenda::test;

// The manual the build made, as the help window's link opens it.
class TestManual : public QObject {
    Q_OBJECT
private slots:
    void coversTheProgramWithItsContents();
    void theContentsGiveThePagesOfTheHeadings();
    void noLineStandsAtTheFootOfOnePageAndTheHeadOfTheNext();
    void showsAPictureOfEachMainWindowOnce();
};

void TestManual::coversTheProgramWithItsContents() {
    const QStringList pages = pdfPages(QStringLiteral(MANUAL));
    // The size is checked first because first() must not be called on an empty list.
    QVERIFY(pages.size() >= 2);
    // simplified() turns line breaks and runs of blanks into single blanks, so a title broken over
    // several lines still matches.
    const QString first = pages.first().simplified();
    QVERIFY(first.startsWith(QStringLiteral("Quarvenda Registro delle visite e archivio dei "
                                            "Visitatori per la reception.")));
    for (const char* heading :
         {"Uno sguardo a Quarvenda", "Accesso al programma", "L'Archivio Anagrafico",
          "L'Archivio Visite", "Uscita rapida con il codice della scheda",
          "Esportazione in Microsoft Excel", "Controllo dei codici"})
        QVERIFY2(first.contains(QStringLiteral("Indice")) &&
                     first.contains(QString::fromUtf8(heading)),
                 heading);
    // Joining the pages lets the sentence match even when a line or page break falls inside it.
    QVERIFY(pages.join(u' ').simplified().contains(
        QStringLiteral("si usa la password \"cortilemaggese\" (senza le virgolette)")));
}

void TestManual::theContentsGiveThePagesOfTheHeadings() {
    const QStringList pages = pdfPages(QStringLiteral(MANUAL));
    const QString first = pages.first().simplified();
    for (const char* heading :
         {"Uno sguardo a Quarvenda", "Accesso al programma", "Il menu principale",
          "L'Archivio Anagrafico", "L'Archivio Visite", "Esportazione in Microsoft Excel",
          "Riepiloghi delle visite", "Grafici statistici mensili", "Controllo dei codici",
          "Copie di sicurezza", "Protezione dei dati personali", "Assistenza"}) {
        const QString title = QString::fromUtf8(heading);
        // The escape keeps the title literal; the page number must follow it after one blank,
        // which is what simplified() leaves.
        const QRegularExpression entry(QRegularExpression::escape(title) +
                                       QStringLiteral(" (\\d+)"));
        const QRegularExpressionMatch match = entry.match(first);
        QVERIFY2(match.hasMatch(), heading);
        const int page = match.captured(1).toInt();
        // Page numbers count from 1 and the list from 0, so this check guards the pages[page - 1]
        // below.
        QVERIFY2(page >= 1 && page <= pages.size(), heading);
        // The heading stands on a line of its own on the page the contents give.
        const QStringList lines = pages[page - 1].split(u'\n');
        // The whole trimmed line must equal the title, so a mention inside a sentence does not
        // count.
        QVERIFY2(std::any_of(lines.begin(), lines.end(),
                             [&](const QString& l) { return l.trimmed() == title; }),
                 qPrintable(QStringLiteral("%1 is not on page %2").arg(title).arg(page)));
    }
}

void TestManual::noLineStandsAtTheFootOfOnePageAndTheHeadOfTheNext() {
    const QStringList pages = pdfPages(QStringLiteral(MANUAL));
    auto nonEmpty = [](const QString& page) {
        QStringList lines;
        for (const QString& l : page.split(u'\n'))
            if (!l.trimmed().isEmpty())
                lines.append(l.trimmed());
        return lines;
    };
    // Compares neighbouring pairs; i + 1 keeps the last page from looking past the end.
    for (qsizetype i = 0; i + 1 < pages.size(); ++i) {
        const QStringList here = nonEmpty(pages[i]), next = nonEmpty(pages[i + 1]);
        // A page without text fails here, before last() and first() need an entry.
        QVERIFY(!here.isEmpty() && !next.isEmpty());
        QVERIFY2(here.last() != next.first(), qPrintable(here.last()));
    }
}

void TestManual::showsAPictureOfEachMainWindowOnce() {
    QProcess list;
    list.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QStringLiteral(MANUAL)});
    // Also false when pdfimages cannot be started.
    QVERIFY(list.waitForFinished(60000));
    QCOMPARE(list.exitCode(), 0);
    // After two heading lines, one row per picture: page, number, type, width, height, ...
    QStringList sizes;
    for (const QString& row : QString::fromLatin1(list.readAll()).split(u'\n').mid(2)) {
        const QStringList cells = row.simplified().split(u' ');
        // Skips the empty row left after the last line break, which has too few cells.
        if (cells.size() > 4)
            sizes << cells[3] + u'x' + cells[4];
    }
    // Login, start menu, year selection, visit form, list of those inside,
    // archive form, summary period, summary, chart, tax code check: the
    // resident windows whole, the others at their own size.
    QCOMPARE(sizes, (QStringList{"520x400", "995x692", "995x692", "995x692", "995x692", "862x560",
                                 "995x692", "995x692", "995x692", "478x254"}));
}

QTEST_GUILESS_MAIN(TestManual)
#include "TestManual.moc"
