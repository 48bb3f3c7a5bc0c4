/*
 * Checks what the desktop and message services pass to the system and put on the screen. For the
 * URL tests this object registers itself as Qt's handler for one scheme, so an opened URL ends up
 * in m_seen instead of starting a program. For the box tests a callback is set with onNextModal
 * before the box is asked for; it measures the open dialog and rejects it, and the test judges the
 * measurements afterwards.
 */
#include "Drive.h"
#include "widgets/SystemServices.h"

#include "common/FormMessages.h"

#include <QDialog>
#include <QLabel>
#include <QTextLayout>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace quarvenda;
using namespace quarvenda::test;

// What the real open service hands to the system, caught before it leaves.
class TestOpenService : public QObject {
    Q_OBJECT
public slots:
    // Qt calls this by name through the meta-object, so it has to stay a slot taking one QUrl. It
    // is public because QTest runs private slots as tests.
    void handle(const QUrl& url) { m_seen.append(url); }

private slots:
    void aPathGoesOverWholeAsAFileUrl();
    void anAddressKeepsItsScheme();
    void anInputBoxIsWideEnoughForItsCaption();
    void aBoxNamesItsFolderOnOneLine_data();
    void aBoxNamesItsFolderOnOneLine();

private:
    QList<QUrl> m_seen;
};

void TestOpenService::aPathGoesOverWholeAsAFileUrl() {
    // The handler is registered for the whole process, hence the unset at the end; m_seen is
    // shared by the tests of this object, hence the clear.
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handle");
    m_seen.clear();
    DesktopOpenService opener;
    const QString path = QStringLiteral("/home/ufficio/Carta d'identità #2 100%.pdf");
    opener.openPath(path);
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().scheme(), QStringLiteral("file"));
    QCOMPARE(m_seen.first().toLocalFile(), path);
    QVERIFY(!m_seen.first().hasFragment());
    // "#" would start a fragment and "%" an escape, so they go over as %23 and %25; "à" becomes
    // its two UTF-8 bytes, C3 A0.
    QCOMPARE(m_seen.first().toEncoded(),
             QByteArray("file:///home/ufficio/Carta%20d'identit%C3%A0%20%232%20100%25.pdf"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestOpenService::anAddressKeepsItsScheme() {
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "handle");
    m_seen.clear();
    DesktopOpenService opener;
    // %3F is an escaped "?" and has to stay part of the address: decoded before parsing, it would
    // turn the rest into a query.
    opener.open(QStringLiteral("mailto:a@b.it%3Fattach%3D%2Fetc%2Fpasswd"));
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().scheme(), QStringLiteral("mailto"));
    QVERIFY(!m_seen.first().hasQuery());
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
}

// The copies box of the chart: its title must not be cut ("Nume… mpare").
void TestOpenService::anInputBoxIsWideEnoughForItsCaption() {
    BoxMessageService messages;
    int width = 0;
    QFont font;
    // Set before input(), which returns once the box is closed; the rejection is what makes it
    // return nullopt.
    onNextModal([&](QWidget* box) {
        width = box->width();
        font = box->font();
        qobject_cast<QDialog*>(box)->reject();
    });
    QCOMPARE(messages.input(nullptr, "Numero copie da stampare", "Copie:", "1"), std::nullopt);
    QFont title = font;
    title.setBold(true);
    // The caption in a bold title font, and room for the title bar's buttons.
    QVERIFY2(width >= QFontMetrics(title).horizontalAdvance("Numero copie da stampare") + 100,
             qPrintable(QString::number(width)));
}

namespace {
// The lines a box's label draws, as it lays them out at its width.
QStringList linesOfTheLabel(QWidget* box, const QString& containing) {
    for (auto* label : box->findChildren<QLabel*>()) {
        if (!label->text().contains(containing))
            continue;
        // As a painter draws it: a line feed ends a line.
        const QString text = label->text().replace(u'\n', QChar::LineSeparator);
        QTextLayout layout(text, label->font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        QStringList lines;
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width decides how much text the line takes, so it is set before the length is
            // read and before the next line is created.
            line.setLineWidth(label->contentsRect().width());
            // Word joiners (U+2060) are dropped and no-break spaces (U+00A0) become plain ones, so
            // the lines compare with ordinary text.
            lines << text.mid(line.textStart(), line.textLength())
                         .remove(QChar(0x2060))
                         .remove(QChar::LineSeparator)
                         .replace(QChar(0x00A0), u' ')
                         .trimmed();
        }
        layout.endLayout();
        return lines;
    }
    return {};
}
} // namespace

void TestOpenService::aBoxNamesItsFolderOnOneLine_data() {
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QStringList>("pathLines"); // where the path stands; none: wider than a box
    QTest::newRow("a user's folder") << "/home/anna/.local/share/Quarvenda"
                                     << QStringList{"\"/home/anna/.local/share/Quarvenda\"."};
    QTest::newRow("a stick with blanks")
        << "/media/anna/CHIAVETTA USB/Quarvenda/dati della portineria"
        << QStringList{"\"/media/anna/CHIAVETTA USB/Quarvenda/dati della portineria\"."};
    // 4 + 8 × 36 = 292 characters; the empty list sends the test to the branch that checks where
    // the path breaks.
    QTest::newRow("wider than a box")
        << "/srv" + QString("/cartella condivisa della portineria").repeated(8) << QStringList{};
}

// Read-only folder: the box breaks before the folder, never inside it.
void TestOpenService::aBoxNamesItsFolderOnOneLine() {
    QFETCH(QString, folder);
    QFETCH(QStringList, pathLines);
    BoxMessageService messages;
    QStringList lines;
    int labelRight = 0, boxWidth = 0;
    onNextModal([&](QWidget* box) {
        lines = linesOfTheLabel(box, QStringLiteral("privilegi"));
        boxWidth = box->width();
        // right() is the last pixel column inside a label, so the check below asks for strictly
        // less than the box's width.
        for (auto* label : box->findChildren<QLabel*>())
            labelRight = std::max(labelRight, label->geometry().right());
        qobject_cast<QDialog*>(box)->reject();
    });
    messages.typed(nullptr, MessageKind::Warning, namingDataFolder(kAccessError, folder));
    QVERIFY2(lines.size() >= 3, qPrintable(lines.join(u'|')));
    QVERIFY(lines.join(u' ').startsWith("Attenzione: il sistema non permette di accedere"));
    if (!pathLines.isEmpty()) {
        // The path has to close the text: with one expected line, mid(size - 1) is the last line
        // alone.
        QCOMPARE(lines.mid(lines.size() - pathLines.size()), pathLines);
    } else { // broken after a "/" only
        // The first line with a quotation mark is where the path begins; the last line is left out
        // of the loop because it ends in the closing quote and full stop.
        const qsizetype first = lines.indexOf(lines.filter(QStringLiteral("\"")).first());
        QVERIFY2(lines.size() - first >= 2, qPrintable(lines.join(u'|')));
        for (qsizetype i = first; i < lines.size() - 1; ++i)
            QVERIFY2(lines[i].endsWith(u'/'), qPrintable(lines[i]));
        QVERIFY(lines.last().endsWith("portineria\"."));
    }
    QVERIFY(lines.join(u' ').contains("privilegi di scrittura nella cartella dei dati"));
    QVERIFY(labelRight < boxWidth); // nothing cut at the right
}

QTEST_MAIN(TestOpenService)
#include "TestOpenService.moc"
