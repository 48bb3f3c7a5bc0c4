/*
 * Checks how IniFile reads and writes one value of a settings file, with the file compared byte
 * for byte after a write. Each test works in a temporary folder of its own: it puts down a file
 * with known bytes, works on it through IniFile and reads the raw bytes back. Failures must come
 * as IoError and leave what stood on the disk as it was.
 */
#include "Files.h"
#include "common/IniFile.h"
#include "common/IoError.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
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
    void whatIsNoSettingsFileIsRefused_data();
    void whatIsNoSettingsFileIsRefused();
};

void TestIniFile::readsAValueOfASection() {
    TempFolder t;
    // The same key stands in an earlier section with another value, so a search that passed over
    // the section names would give "altro". The blanks around the value are not part of it.
    writeBytes(t.path("a.ini"), "[Setup]\r\nValore=altro\r\n[Accesso]\r\nValore = 0A1B \r\n");
    IniFile ini(t.disk(), t.path("a.ini"));
    QCOMPARE(ini.read("Accesso", "Valore"), std::optional<QString>("0A1B"));
    // Section and key are found whatever their case.
    QCOMPARE(ini.read("accesso", "VALORE"), std::optional<QString>("0A1B"));
    QCOMPARE(ini.read("Accesso", "Altro"), std::nullopt);
    // A file that is not there reads like a missing key: no value, and nothing thrown.
    QCOMPARE(IniFile(t.disk(), t.path("manca.ini")).read("Accesso", "Valore"), std::nullopt);
}

void TestIniFile::writeChangesOnlyItsOwnLine() {
    TempFolder t;
    // The byte E8 alone is no valid UTF-8, so a write that decoded the file and encoded it again
    // that way would change this line too. The other "Valore", under Setup, must stay as well.
    const QByteArray before = "; installato il 12/03/2014\r\n[Setup]\r\nLingua=it\xe8\r\n"
                              "Valore=resta\r\n\r\n[Accesso]\r\nValore=0A1B\r\nAltro=1\r\n";
    writeBytes(t.path("a.ini"), before);
    IniFile(t.disk(), t.path("a.ini")).write("Accesso", "Valore", "FFEE");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("; installato il 12/03/2014\r\n[Setup]\r\nLingua=it\xe8\r\n"
                        "Valore=resta\r\n\r\n[Accesso]\r\nValore=FFEE\r\nAltro=1\r\n"));
}

void TestIniFile::writeAddsAMissingKeyOrSection() {
    TempFolder t;
    writeBytes(t.path("a.ini"), "[Accesso]\nAltro=1\n\n[Setup]\nX=2\n");
    IniFile ini(t.disk(), t.path("a.ini"));
    ini.write("Accesso", "Valore", "AB");
    // The new key goes after the last line of its section that is not blank, before the empty
    // line, and ends in LF like the rest of the file. A file made anew, below, gets CR LF.
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nAltro=1\nValore=AB\n\n[Setup]\nX=2\n"));
    IniFile fresh(t.disk(), t.path("nuovo.ini"));
    fresh.write("Accesso", "Valore", "CD");
    QCOMPARE(readBytes(t.path("nuovo.ini")), QByteArray("[Accesso]\r\nValore=CD\r\n"));
}

void TestIniFile::aFailedWriteLeavesTheOldFile() {
    TempFolder t;
    // A folder where the temporary file would go cannot be written by anyone, root included.
    QVERIFY(QDir(t.root()).mkdir("sotto"));
    const QString path = t.path("sotto/a.ini");
    writeBytes(path, "[Accesso]\r\nValore=0A1B\r\n");
    // The file keeps its own permissions; it is the folder that now refuses new entries. A write
    // that goes through a second file beside the first must therefore fail before the old one is
    // touched.
    QFile::setPermissions(t.path("sotto"), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (QFile(t.path("sotto/prova")).open(QIODevice::WriteOnly))
        QSKIP("this user writes into read-only folders");
    QVERIFY_THROWS_EXCEPTION(IoError, IniFile(t.disk(), path).write("Accesso", "Valore", "FFFF"));
    // The folder must be writable again before the temporary folder can be cleared away.
    QFile::setPermissions(t.path("sotto"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(readBytes(path), QByteArray("[Accesso]\r\nValore=0A1B\r\n"));
}

void TestIniFile::mixedLineEndsReadAlikeAndStayAsTheyWere() {
    TempFolder t;
    // Edited by hand: one line ends in CR LF, the others in LF, the last in nothing.
    writeBytes(t.path("a.ini"), "[Accesso]\nValore=0A1B\r\nAltro=1\n[Setup]\nX=2");
    IniFile ini(t.disk(), t.path("a.ini"));
    QCOMPARE(ini.read("Accesso", "Valore"), std::optional<QString>("0A1B"));
    QCOMPARE(ini.read("Accesso", "Altro"), std::optional<QString>("1"));
    QCOMPARE(ini.read("Setup", "X"), std::optional<QString>("2"));
    ini.write("Accesso", "Valore", "FFEE");
    // The changed line keeps its CR LF, and the last line, which ended in nothing, gains an LF.
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nValore=FFEE\r\nAltro=1\n[Setup]\nX=2\n"));
    ini.write("Accesso", "Nuovo", "3");
    QCOMPARE(readBytes(t.path("a.ini")),
             QByteArray("[Accesso]\nValore=FFEE\r\nAltro=1\nNuovo=3\n[Setup]\nX=2\n"));
}

void TestIniFile::whatIsNoSettingsFileIsRefused_data() {
    QTest::addColumn<QString>("standing");
    QTest::addColumn<int>("kind");
    // A link is never followed to a file outside the data folder.
    QTest::newRow("a link to a file elsewhere") << "link" << int(IoError::Link);
    // Far bigger than any settings file: never read in whole.
    QTest::newRow("two megabytes") << "big" << int(IoError::Access);
}

void TestIniFile::whatIsNoSettingsFileIsRefused() {
    QFETCH(QString, standing);
    QFETCH(int, kind);
    TempFolder t, elsewhere;
    const QByteArray outside = "[Accesso]\r\nValore=0A1B\r\n";
    writeBytes(elsewhere.path("a.ini"), outside);
    // Both cases hold the same well-formed text, so a refusal can come only from the link or from
    // the size: 2 << 20 is 2097152 blanks after the text.
    if (standing == u"link")
        QVERIFY(QFile::link(elsewhere.path("a.ini"), t.path("a.ini")));
    else
        writeBytes(t.path("a.ini"), outside + QByteArray(2 << 20, ' '));
    IniFile ini(t.disk(), t.path("a.ini"));
    // The first pass reads and the second writes; both must be refused with the same kind of
    // error.
    for (int write = 0; write < 2; ++write) {
        try {
            if (write)
                ini.write("Accesso", "Valore", "FFFF");
            else
                ini.read("Accesso", "Valore");
            QFAIL("used as a settings file");
        } catch (const IoError& e) {
            QCOMPARE(int(e.kind()), kind);
        }
    }
    // The write tried through the link must not have reached the file it leads to.
    QCOMPARE(readBytes(elsewhere.path("a.ini")), outside);
}

QTEST_APPLESS_MAIN(TestIniFile)
#include "TestIniFile.moc"
