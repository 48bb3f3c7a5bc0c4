#include "Files.h"

#include <QTest>

using namespace quarvenda::test;

// The manual the build made, as the help window's link opens it.
class TestManual : public QObject {
    Q_OBJECT
private slots:
    void coversTheProgramWithItsContents();
};

void TestManual::coversTheProgramWithItsContents() {
    const QStringList pages = pdfPages(QStringLiteral(MANUAL));
    QVERIFY(pages.size() >= 2);
    const QString first = pages.first().simplified();
    QVERIFY(first.startsWith(QStringLiteral("Quarvenda Registro delle visite e archivio dei "
                                            "Visitatori per la reception.")));
    for (const char* heading :
         {"Uno sguardo a Quarvenda", "Accesso al programma", "L'Archivio Anagrafico",
          "L'Archivio Visite", "Esportazione in Microsoft Excel", "Controllo dei codici"})
        QVERIFY2(first.contains(QStringLiteral("Indice")) &&
                     first.contains(QString::fromUtf8(heading)),
                 heading);
    QVERIFY(pages.join(u' ').simplified().contains(
        QStringLiteral("si usa la password \"cortilemaggese\" (senza le virgolette)")));
}

QTEST_GUILESS_MAIN(TestManual)
#include "TestManual.moc"
