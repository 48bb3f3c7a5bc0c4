#include "Files.h"
#include "common/IniFile.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsAValueOfASection();
    void writeChangesOnlyItsOwnLine();
    void writeAddsAMissingKeyOrSection();
    void aFailedWriteLeavesTheOldFile();
    void mixedLineEndsReadAlikeAndStayAsTheyWere();
};

void TestIniFile::readsAValueOfASection() {
    TempFolder t;
    writeBytes(t.path("a.ini"), "[Setup]\r\nValore=altro\r\n[Accesso]\r\nValore = 0A1B \r\n");
    IniFile ini(t.path("a.ini"));
    QCOMPARE(ini.read("Accesso", "Valore"), std::optional<QString>("0A1B"));
    QCOMPARE(ini.read("accesso", "VALORE"), std::optional<QString>("0A1B"));
    QCOMPARE(ini.read("Accesso", "Altro"), std::nullopt);
    QCOMPARE(IniFile(t.path("manca.ini")).read("Accesso", "Valore"), std::nullopt);
}

void TestIniFile::writeChangesOnlyItsOwnLine() {
    TempFolder t;
    const QByteArray before = "; installato il 12/03/2014\r\n[Setup]\r\nLingua=it\xe8\r\n"
                              "Valore=resta\r\n\r\n[Accesso]\r\nValore=0A1B\r\nAltro=1\r\n";
    writeBytes(t.path("a.ini"), before);
    IniFile(t.path("a.ini")).write("Accesso", "Valore", "FFEE");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("; installato il 12/03/2014\r\n[Setup]\r\nLingua=it\xe8\r\n"
                        "Valore=resta\r\n\r\n[Accesso]\r\nValore=FFEE\r\nAltro=1\r\n"));
}

void TestIniFile::writeAddsAMissingKeyOrSection() {
    TempFolder t;
    writeBytes(t.path("a.ini"), "[Accesso]\nAltro=1\n\n[Setup]\nX=2\n");
    IniFile ini(t.path("a.ini"));
    ini.write("Accesso", "Valore", "AB");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nAltro=1\nValore=AB\n\n[Setup]\nX=2\n"));
    IniFile fresh(t.path("nuovo.ini"));
    fresh.write("Accesso", "Valore", "CD");
    QCOMPARE(readBytes(t.path("nuovo.ini")), QByteArray("[Accesso]\r\nValore=CD\r\n"));
}

void TestIniFile::aFailedWriteLeavesTheOldFile() {
    TempFolder t;
    // A folder where the temporary file would go cannot be written by anyone, root included.
    QVERIFY(QDir(t.root()).mkdir("sotto"));
    const QString path = t.path("sotto/a.ini");
    writeBytes(path, "[Accesso]\r\nValore=0A1B\r\n");
    QFile::setPermissions(t.path("sotto"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(t.path("sotto/prova")).open(QIODevice::WriteOnly))
        QSKIP("this user writes into read-only folders");
    QVERIFY_THROWS_EXCEPTION(IoError, IniFile(path).write("Accesso", "Valore", "FFFF"));
    QFile::setPermissions(t.path("sotto"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(readBytes(path), QByteArray("[Accesso]\r\nValore=0A1B\r\n"));
}

void TestIniFile::mixedLineEndsReadAlikeAndStayAsTheyWere() {
    TempFolder t;
    // Edited by hand: one line ends in CR LF, the others in LF, the last in nothing.
    writeBytes(t.path("a.ini"), "[Accesso]\nValore=0A1B\r\nAltro=1\n[Setup]\nX=2");
    IniFile ini(t.path("a.ini"));
    QCOMPARE(ini.read("Accesso", "Valore"), std::optional<QString>("0A1B"));
    QCOMPARE(ini.read("Accesso", "Altro"), std::optional<QString>("1"));
    QCOMPARE(ini.read("Setup", "X"), std::optional<QString>("2"));
    ini.write("Accesso", "Valore", "FFEE");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nValore=FFEE\r\nAltro=1\n[Setup]\nX=2\n"));
    ini.write("Accesso", "Nuovo", "3");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nValore=FFEE\r\nAltro=1\nNuovo=3\n[Setup]\nX=2\n"));
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
