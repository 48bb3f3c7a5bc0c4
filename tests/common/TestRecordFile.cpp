#include "Files.h"
#include "common/CountedRecord.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quarvenda;
using namespace quarvenda::test;

namespace {

const RecordLayout kLayout{{"Testo", 7}}; // 8-byte records

CountedRecord recordOf(const QString& text) {
    CountedRecord r(kLayout);
    r.setText(0, text);
    return r;
}

} // namespace

class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void init() { QVERIFY(m_dir.isValid()); }

    void openCreatesAMissingFileEmpty();
    void appendThenOverwriteInPlace();
    void fragmentAtTheEndIsIgnoredAndOverwritten();
    void seekAndReadBeyondTheEndFail();
    void readOnlyFileIsNeverReplaced();
    void unwritableFolderFails();
    void forEachVisitsEveryRecordAcrossChunks();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    QTemporaryDir m_dir;
};

void TestRecordFile::openCreatesAMissingFileEmpty() {
    RecordFile file(path("nuovo.dat"), 8);
    QCOMPARE(file.count(), 0);
    QVERIFY(file.atEnd());
    file.close();
    QVERIFY(QFile::exists(path("nuovo.dat")));
    QCOMPARE(QFileInfo(path("nuovo.dat")).size(), 0);
}

void TestRecordFile::appendThenOverwriteInPlace() {
    const QString p = path("dati.dat");
    {
        RecordFile file(p, 8);
        file.seek(file.count());
        file.write(recordOf("uno"));
        file.write(recordOf("due"));
        QCOMPARE(file.position(), 2);
        file.close();
    }
    {
        RecordFile file(p, 8);
        QCOMPARE(file.count(), 2);
        file.seek(0);
        file.write(recordOf("UNO"));
        QCOMPARE(file.position(), 1);
        file.close();
    }
    QCOMPARE(readBytes(p), QByteArray("\x03UNO\0\0\0\0\x03"
                                      "due\0\0\0\0",
                                      16));
}

void TestRecordFile::fragmentAtTheEndIsIgnoredAndOverwritten() {
    const QString p = path("rotto.dat");
    writeBytes(p, recordOf("uno").bytes() + recordOf("due").bytes() + QByteArray("\x05xy", 3));
    RecordFile file(p, 8);
    QCOMPARE(file.count(), 2);
    file.seek(2);
    file.write(recordOf("tre"));
    file.close();
    QCOMPARE(readBytes(p).size(), 24);
    RecordFile again(p, 8);
    CountedRecord r(kLayout);
    again.seek(2);
    again.read(r);
    QCOMPARE(r.text(0), QStringLiteral("tre"));
}

void TestRecordFile::seekAndReadBeyondTheEndFail() {
    const QString p = path("uno.dat");
    writeBytes(p, recordOf("uno").bytes());
    RecordFile file(p, 8);
    QVERIFY_THROWS_EXCEPTION(IoError, file.seek(2));
    file.seek(1);
    CountedRecord r(kLayout);
    QVERIFY_THROWS_EXCEPTION(IoError, file.read(r));
}

void TestRecordFile::readOnlyFileIsNeverReplaced() {
    if (::geteuid() == 0)
        QSKIP("root may write any file");
    const QString p = path("sola.dat");
    writeBytes(p, recordOf("uno").bytes());
    QFile::setPermissions(p, QFileDevice::ReadOwner);
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(p, 8));
    QCOMPARE(readBytes(p), recordOf("uno").bytes());
}

void TestRecordFile::unwritableFolderFails() {
    // A folder where the file should be: nothing can open it for writing.
    QVERIFY(QDir(m_dir.path()).mkdir("cartella.dat"));
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(path("cartella.dat"), 8));
    QVERIFY_THROWS_EXCEPTION(IoError, RecordFile(path("manca/dati.dat"), 8));
}

void TestRecordFile::forEachVisitsEveryRecordAcrossChunks() {
    const QString p = path("molti.dat");
    const int n = 300000; // 2.4 MB: several 1 MB chunks
    QByteArray all;
    for (int i = 0; i < n; ++i)
        all += recordOf(QString::number(i)).bytes();
    writeBytes(p, all);

    RecordFile file(p, 8);
    qint64 seen = 0;
    bool inOrder = true;
    file.forEach([&](qint64 index, QByteArrayView bytes) {
        inOrder =
            inOrder && index == seen && readCounted(bytes.data(), 7) == QString::number(index);
        ++seen;
    });
    QCOMPARE(seen, n);
    QVERIFY(inOrder);
    QVERIFY(file.atEnd());
}

QTEST_APPLESS_MAIN(TestRecordFile)
#include "TestRecordFile.moc"
