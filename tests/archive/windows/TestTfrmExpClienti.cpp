/*
 * Drives the visitor export window end to end: a test writes Visitatori.pro, opens the window,
 * queues the answers to its message boxes, clicks a button and checks the file left on disk. The
 * same export is checked in both formats, .xls as raw bytes and .xlsx as decoded cells, and in
 * each the card and payment values planted in the archive must be absent. Each test builds its own
 * TestServices, so no archive, setting or answer passes from one to another.
 */
#include "Drive.h"
#include "Fakes.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/windows/TfrmExpClienti.h"

#include <QTableView>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

namespace {

// Fills the fields that must not leak (card, expiry, instalment, contract path) along with
// ordinary ones, so a search for them in the output has something to find if the export widens. An
// empty name is allowed. Records carry no separator: callers join the returned bytes to form an
// archive.
QByteArray visitor(const QString& surname, const QString& name) {
    A r;
    r.setText(A::Cognome, surname);
    r.setText(A::Nome, name);
    r.setText(A::ComuneRes, "Forlì");
    r.setText(A::Carta, "4111111111111111");
    r.setText(A::ScadeCarta, "12/2027");
    r.setText(A::Rata, "150,00");
    r.setText(A::File01, "/srv/contratto.pdf");
    r.setText(A::Note, "cliente storico");
    return r.bytes();
}

} // namespace

class TestTfrmExpClienti : public QObject {
    Q_OBJECT
private slots:
    // QTest finds and runs these private slots through the meta-object, so a test moved out of
    // this section would silently stop running.
    void exportsEveryVisitorButNeverTheCardNumber();
    void anEmptyArchiveIsCreatedAndGivesTheHeaderRowAlone();
    void helpNamesTheArchive();
    void theWorkbookTypesTheDatesAndNeverHoldsTheCardNumber();
};

void TestTfrmExpClienti::exportsEveryVisitorButNeverTheCardNumber() {
    TestServices t;
    // The second visitor has no first name, which checks that the joined name is "Verdi" with no
    // trailing space.
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario") + visitor("Verdi", ""));
    TfrmExpClienti w(t.services, nullptr);
    QCOMPARE(w.windowTitle(), QStringLiteral(" Esporta archivio Visitatori in Microsoft Excel"));
    w.show();
    // The lookup goes by object name; renaming the widget yields null and a crash on the next
    // line.
    auto* grid = w.findChild<QTableView*>("grdRecords");
    QAbstractItemModel* m = grid->model();
    QCOMPARE(m->columnCount(), 26);
    QCOMPARE(m->data(m->index(0, 1)).toString(), QStringLiteral("Rossi Mario"));
    QCOMPARE(m->data(m->index(1, 1)).toString(), QStringLiteral("Verdi"));
    QCOMPARE(m->headerData(4, Qt::Horizontal).toString(),
             QStringLiteral("Comune / Stato estero di nascita"));
    QCOMPARE(m->headerData(1, Qt::Horizontal, Qt::UserRole).toString(),
             QStringLiteral("colDipendente"));
    QCOMPARE(grid->columnWidth(2), 150);

    // The click runs the whole export before returning, so both answers must be queued first.
    t.messages.answers << Answer::Yes << Answer::Yes;
    clickChild(&w, "cmdEsporta");
    QCOMPARE(t.opener.opened, QStringList{t.path("Visitatori.xls")});
    const QByteArray file = readBytes(t.path("Visitatori.xls"));
    QVERIFY(file.contains("<x:Name>Anagrafica Visitatori</x:Name>"));
    // The .xls is expected in a single-byte encoding: à is the byte E0, where UTF-8 would give C3
    // A0.
    QVERIFY(file.contains("width=250>Citt\xe0 di residenza</td>"));
    QVERIFY(file.contains("width=250>Modalit\xe0 di pagamento</td>"));
    // The tax code is an identifier: marked as text for the spreadsheet programs.
    QVERIFY(file.contains("<td style=\"text-align: left;\">Rossi Mario</td>"
                          "<td style=\"text-align: left; mso-number-format:'\\@';\" "
                          "sdnum=\"1040;0;@\"></td>"));
    QVERIFY(file.contains(">Forl\xec</td>"));
    // One header row plus two visitors.
    QCOMPARE(file.count("<tr>"), 3);
    // The grid has 26 columns but a row exports 25: the name, column 1 in the grid, comes first in
    // the file.
    QCOMPARE(file.count("<td "), 3 * 25);
    // The instalment is searched with its decimals because header cells carry numeric widths,
    // which a bare number could match.
    for (const char* secret : {"4111", "12/2027", "150,00", "contratto"})
        QVERIFY2(!file.contains(secret), secret);
}

void TestTfrmExpClienti::anEmptyArchiveIsCreatedAndGivesTheHeaderRowAlone() {
    TestServices t;
    TfrmExpClienti w(t.services, nullptr);
    w.show();
    QVERIFY(QFile::exists(t.path("Visitatori.pro")));
    QCOMPARE(w.model()->rowCount(), 0);
    // Answering No to the second question still leaves the file written.
    t.messages.answers << Answer::Yes << Answer::No;
    clickChild(&w, "cmdEsporta");
    QCOMPARE(readBytes(t.path("Visitatori.xls")).count("<tr>"), 1);
}

void TestTfrmExpClienti::helpNamesTheArchive() {
    TestServices t;
    TfrmExpClienti w(t.services, nullptr);
    w.show();
    const ShownHelp shown = helpOpenedBy([&] { clickChild(&w, "cmdGuida"); });
    QCOMPARE(shown.title, QStringLiteral("Esportazione archivio Visitatori in Microsoft Excel."));
    const QStringList paragraphs = shown.text.split(QStringLiteral("\n\n"));
    // A failed QCOMPARE returns from the test, so this size check also guards the indexing below.
    QCOMPARE(paragraphs.size(), 4);
    QCOMPARE(paragraphs.first(),
             QStringLiteral("Il pulsante Esporta archivio consente di esportare i dati di tutti "
                            "i Visitatori in un foglio di lavoro di Microsoft Excel, che potrà "
                            "essere aperto con qualsiasi software in grado di gestire i file in "
                            "formato .XLS (ad esempio, Open Office o Microsoft Office)."));
    QCOMPARE(paragraphs[2], QStringLiteral("A questo punto è sufficiente salvare il file sul "
                                           "proprio disco fisso assegnandogli un nome "
                                           "qualsiasi."));
    QCOMPARE(
        paragraphs.last(),
        QStringLiteral("Il formato del file si sceglie in basso a destra, alla voce Formato: Excel "
                       "97 (.xls), il formato di sempre, oppure Excel (.xlsx), che le versioni "
                       "recenti di Microsoft Excel aprono senza alcun avviso e nel quale le date e "
                       "gli orari sono vere date e veri orari, da ordinare e da filtrare. Il "
                       "programma ricorda la scelta per le esportazioni successive."));
}

void TestTfrmExpClienti::theWorkbookTypesTheDatesAndNeverHoldsTheCardNumber() {
    TestServices t;
    // Selects the workbook format; the tests that leave this setting out get .xls.
    t.settings.values.insert("Esportazione/Formato", "xlsx");
    A known;
    known.setText(A::Cognome, "Bianchi");
    // The leading zero shows whether the value stays text: as a number it would become 1543210601.
    known.setText(A::Iva, "01543210601");
    known.setText(A::DataNasc, "07/09/1912");
    known.setText(A::DataSca, "31/06/2030");
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario") + known.bytes());
    TfrmExpClienti w(t.services, nullptr);
    w.show();
    t.messages.answers << Answer::Yes << Answer::Yes;
    clickChild(&w, "cmdEsporta");
    QCOMPARE(t.opener.opened, QStringList{t.path("Visitatori.xlsx")});
    const QStringList cells = sheetCells(t.path("Visitatori.xlsx"));
    QCOMPARE(cells.first(), QStringLiteral("sheet\tAnagrafica Visitatori"));
    // Each entry reads row, column, type and text, split by tabs and counted from 0 with the
    // headings in row 0. So "2, 2, date" is the birth date of the second visitor. The accented
    // literals need fromUtf8 to compare correctly.
    for (const char* expected :
         {"0\t6\ttext+bold\tCittà di residenza", "1\t0\ttext\tRossi Mario", "1\t6\ttext\tForlì",
          "2\t2\tdate\t07/09/1912", "2\t4\ttext\t01543210601"})
        QVERIFY2(cells.contains(QString::fromUtf8(expected)), expected);
    // 31 June is no date: it stays as typed.
    QVERIFY(cells.contains(QStringLiteral("2\t20\ttext\t31/06/2030")));
    // Here the bare 150 is searched, since an amount stored as a number would lose its ",00".
    for (const QString& cell : cells)
        for (const char* secret : {"4111", "12/2027", "150", "contratto"})
            QVERIFY2(!cell.contains(QLatin1String(secret)), qPrintable(cell));
}

// The class is declared in a .cpp file, so its moc output has to be included here for the Q_OBJECT
// code to link.
QTEST_MAIN(TestTfrmExpClienti)
#include "TestTfrmExpClienti.moc"
