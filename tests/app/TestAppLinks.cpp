// What the program opens when one feature's window asks for another's.
#include "Drive.h"
#include "Fakes.h"
#include "app/AppLinks.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

class TestAppLinks : public QObject {
    Q_OBJECT
private slots:
    void checksOpenTheirWindowWithTheTrimmedText_data();
    void checksOpenTheirWindowWithTheTrimmedText();
    void backupOpensTheBackupWindow();
};

namespace {

// The window the next modal loop opens, and the text of its edit `edit`.
struct Opened {
    QString window, text;
};

Opened openedBy(const QString& edit, const std::function<void()>& action) {
    Opened opened;
    onNextModal([&](QWidget* modal) {
        opened.window = modal->objectName();
        if (auto* e = modal->findChild<QLineEdit*>(edit))
            opened.text = e->text();
        qobject_cast<QDialog*>(modal)->reject();
    });
    action();
    return opened;
}

} // namespace

void TestAppLinks::checksOpenTheirWindowWithTheTrimmedText_data() {
    QTest::addColumn<CodeCheck>("check");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("handed");
    QTest::newRow("tax code") << CodeCheck::TaxCode << "RSSMRA80A01H501U"
                              << "TfrmCodFisc"
                              << "txtCodFisc"
                              << "RSSMRA80A01H501U";
    QTest::newRow("empty tax code") << CodeCheck::TaxCode << ""
                                    << "TfrmCodFisc"
                                    << "txtCodFisc"
                                    << "";
    QTest::newRow("digits as a tax code, trimmed") << CodeCheck::TaxCode << " 12345670017 "
                                                   << "TfrmPartitaIva"
                                                   << "txtPartitaIva"
                                                   << "12345670017";
    QTest::newRow("16 digits, whole") << CodeCheck::TaxCode << "1234567001799999"
                                      << "TfrmPartitaIva"
                                      << "txtPartitaIva"
                                      << "1234567001799999";
    QTest::newRow("VAT number") << CodeCheck::VatNumber << "12345670017"
                                << "TfrmPartitaIva"
                                << "txtPartitaIva"
                                << "12345670017";
    QTest::newRow("IBAN") << CodeCheck::Iban << "IT60X0542811101000000123456 "
                          << "TfrmIban"
                          << "txtIban"
                          << "IT60X0542811101000000123456";
    QTest::newRow("card") << CodeCheck::CreditCard << "4111111111111111"
                          << "TfrmCarta"
                          << "txtNumero"
                          << "4111111111111111";
}

void TestAppLinks::checksOpenTheirWindowWithTheTrimmedText() {
    QFETCH(CodeCheck, check);
    QFETCH(QString, text);
    QFETCH(QString, window);
    QFETCH(QString, edit);
    QFETCH(QString, handed);
    TestServices t;
    AppLinks links(t.services);
    QWidget opener;
    const Opened opened = openedBy(edit, [&] { links.openCheck(&opener, check, text); });
    QCOMPARE(opened.window, window);
    QCOMPARE(opened.text, handed);
    QVERIFY(t.messages.shown.isEmpty());
}

void TestAppLinks::backupOpensTheBackupWindow() {
    TestServices t;
    AppLinks links(t.services);
    QWidget opener;
    QCOMPARE(openedBy({}, [&] { links.openBackup(&opener); }).window, QStringLiteral("TfrmBackup"));
}

QTEST_MAIN(TestAppLinks)
#include "TestAppLinks.moc"
