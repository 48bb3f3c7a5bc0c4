#include "Drive.h"
#include "widgets/SystemServices.h"

#include <QDialog>

#include <QDesktopServices>
#include <QTest>
#include <QUrl>

using namespace quarvenda;
using namespace quarvenda::test;

// What the real open service hands to the system, caught before it leaves.
class TestOpenService : public QObject {
    Q_OBJECT
public slots:
    void handle(const QUrl& url) { m_seen.append(url); }

private slots:
    void aPathGoesOverWholeAsAFileUrl();
    void anAddressKeepsItsScheme();
    void anInputBoxIsWideEnoughForItsCaption();

private:
    QList<QUrl> m_seen;
};

void TestOpenService::aPathGoesOverWholeAsAFileUrl() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "handle");
    m_seen.clear();
    DesktopOpenService opener;
    const QString path = QStringLiteral("/home/ufficio/Carta d'identità #2 100%.pdf");
    opener.openPath(path);
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen.first().scheme(), QStringLiteral("file"));
    QCOMPARE(m_seen.first().toLocalFile(), path);
    QVERIFY(!m_seen.first().hasFragment());
    QCOMPARE(m_seen.first().toEncoded(),
             QByteArray("file:///home/ufficio/Carta%20d'identit%C3%A0%20%232%20100%25.pdf"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void TestOpenService::anAddressKeepsItsScheme() {
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "handle");
    m_seen.clear();
    DesktopOpenService opener;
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

QTEST_MAIN(TestOpenService)
#include "TestOpenService.moc"
