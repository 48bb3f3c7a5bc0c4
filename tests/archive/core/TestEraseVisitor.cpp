/*
 * Tests that erasing a visitor blanks the card where it stands and removes the folder linked to
 * its position, leaving the neighbours as they were. Cards are found by their place in the file
 * and folders by the same number, so closing the gap would tie later visitors to the wrong folder.
 * The lists and the export are then read again to see that they skip the blank card.
 */
#include "Files.h"
#include "archive/core/EraseVisitor.h"
#include "archive/core/TSchedaAnagrafica.h"
#include "archive/core/VisitorLines.h"
#include "archive/core/VisitorSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using A = TSchedaAnagrafica;

namespace {

QByteArray visitor(const QString& surname, const QString& name) {
    A a;
    a.setText(A::Cognome, surname);
    a.setText(A::Nome, name);
    a.setText(A::CodFisc, "RSSMRA80A01H501U");
    a.setText(A::Scadenza, "20/05/2014"); // due on the fixed day
    a.setText(A::Preavviso, "10");
    return a.bytes();
}

// A line starts with the surname, so the first word is enough as long as test surnames are single
// words.
QStringList surnames(const ListLines& found) {
    QStringList names;
    for (const QString& line : found.lines.toStringList())
        names << line.section(u' ', 0, 0);
    return names;
}

} // namespace

class TestEraseVisitor : public QObject {
    Q_OBJECT
private slots:
    void theErasedVisitorIsGoneAndTheOthersKeepTheirPlaces();
    void aLinkedFolderThatIsALinkGoesAloneAndWhereItLeadsStays();
};

void TestEraseVisitor::theErasedVisitorIsGoneAndTheOthersKeepTheirPlaces() {
    TempFolder t;
    const QString archive = t.path("Visitatori.pro");
    const QByteArray before =
        visitor("Rossi", "Mario") + visitor("Verdi", "Ugo") + visitor("Bianchi", "Laura");
    writeBytes(archive, before);
    // Each folder gets a subfolder and a file, so removing it has to work on a folder that is not
    // empty.
    for (int n = 1; n <= 3; ++n) {
        QDir(t.root()).mkpath(QStringLiteral("Visitatore_%1/documenti").arg(n));
        writeBytes(t.path(QStringLiteral("Visitatore_%1/contratto.pdf").arg(n)), "pdf");
    }
    // All three are due beforehand, so a name absent later is absent because of the erasure.
    QCOMPARE(surnames(fillDueList(archive, QDate(2014, 5, 20), t.disk())),
             (QStringList{"Rossi", "Verdi", "Bianchi"}));

    // The card as it stood comes back, to find the person's visits by.
    const VisitorTexts erased = eraseVisitor(archive, 2, t.root(), t.disk());
    QCOMPARE(erased[A::Cognome], QStringLiteral("Verdi"));
    QCOMPARE(erased[A::Nome], QStringLiteral("Ugo"));
    QCOMPARE(erased[A::CodFisc], QStringLiteral("RSSMRA80A01H501U"));

    const int size = A::layout().size();
    const QByteArray after = readBytes(archive);
    // The same length shows that the record was not cut out: "Bianchi" is still third.
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(0, size), before.mid(0, size));
    QCOMPARE(after.mid(size, size), A().bytes()); // emptied in place
    QCOMPARE(after.mid(2 * size), before.mid(2 * size));
    QVERIFY(!QFileInfo::exists(t.path("Visitatore_2")));
    QCOMPARE(readBytes(t.path("Visitatore_1/contratto.pdf")), QByteArray("pdf"));
    QCOMPARE(readBytes(t.path("Visitatore_3/contratto.pdf")), QByteArray("pdf"));

    // The search, the due list and the export pass over the emptied card.
    QCOMPARE(
        surnames(searchRecords(archive, FilterSet(A::layout()), visitorSearchFormula(), t.disk())),
        (QStringList{"Rossi", "Bianchi"}));
    // A blank card does not end the due list as an unreadable date does: "Bianchi", after it, is
    // still found.
    QCOMPARE(surnames(fillDueList(archive, QDate(2014, 5, 20), t.disk())),
             (QStringList{"Rossi", "Bianchi"}));
    const TextTable table = readVisitorTable(archive, t.disk());
    QCOMPARE(table.rows(), 2);
    QCOMPARE(table.cell(0, 0), QStringLiteral("Rossi Mario"));
    QCOMPARE(table.cell(1, 0), QStringLiteral("Bianchi Laura"));
}

// Someone put a link to a folder elsewhere in the linked folder's place.
void TestEraseVisitor::aLinkedFolderThatIsALinkGoesAloneAndWhereItLeadsStays() {
    TempFolder t, elsewhere;
    writeBytes(t.path("Visitatori.pro"), visitor("Rossi", "Mario") + visitor("Verdi", "Ugo"));
    writeBytes(elsewhere.path("bilancio.xls"), "importante");
    QVERIFY(QFile::link(elsewhere.root(), t.path("Visitatore_2")));
    eraseVisitor(t.path("Visitatori.pro"), 2, t.root(), t.disk());
    // Both checks are needed: exists() follows a link and is false for a broken one too, while
    // isSymLink() looks at the link itself.
    QVERIFY(!QFileInfo(t.path("Visitatore_2")).isSymLink());
    QVERIFY(!QFileInfo::exists(t.path("Visitatore_2")));
    // A removal that followed the link would have deleted this file.
    QCOMPARE(readBytes(elsewhere.path("bilancio.xls")), QByteArray("importante"));
}

QTEST_MAIN(TestEraseVisitor)
#include "TestEraseVisitor.moc"
