/*
 * Checks the byte layout of visit records and what saving does to a year's file. Cards go through
 * saveVisit to saveRecord, or records are laid down as raw bytes, and the file is then compared
 * byte by byte or read again through RecordFile. Each test works in its own temporary folder.
 */
#include "Files.h"
#include "common/RecordFile.h"
#include "common/RecordStore.h"
#include "register/core/TSchedaVisita.h"

#include <QTest>

using namespace quarvenda;
using namespace quarvenda::test;
using F = TSchedaVisita;

namespace {
// With nullopt there is no stored record to replace, so the card is appended and its position,
// counted from 1, is returned.
int saveVisit(DiskSteps& disk, const QString& path, const VisitTexts& texts) {
    F record;
    writeTexts(record, texts);
    return saveRecord(path, record, std::nullopt, disk);
}
} // namespace

class TestVisitFile : public QObject {
    Q_OBJECT
private slots:
    void layoutMatchesTheFileFormat();
    void savedFieldsSitAtTheirOffsets();
    void appendGivesTheNextPositionAndOverwriteKeepsIt();
    void damagedFileReadsWholeRecordsOnly();
};

void TestVisitFile::layoutMatchesTheFileFormat() {
    // A field takes its capacity plus one leading length byte: the first holds 10 characters, so
    // the second starts at 11; the last starts at 741, holds 50 and ends the record at 792.
    const int offsets[] = {0,   11,  17,  68,  119, 170, 187, 238,
                           269, 320, 371, 422, 473, 724, 735, 741};
    for (int f = 0; f < F::FieldCount; ++f)
        QCOMPARE(F::layout().offset(f), offsets[f]);
    QCOMPARE(F::layout().size(), 792);
    QCOMPARE(F::layout().name(F::OperatoreUsc), QStringLiteral("OperatoreUsc"));
}

void TestVisitFile::savedFieldsSitAtTheirOffsets() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    VisitTexts card;
    card[F::DataEnt] = "20/05/2014";
    card[F::OraEnt] = "09:05";
    card[F::Cognome] = "  Niccolò ";
    card[F::Nome] = "Anna";
    card[F::CodFisc] = "RSSMRA80A01H501U";
    card[F::Note] = QString(300, u'x');
    card[F::DataUsc] = "20/05/2014";
    card[F::OperatoreUsc] = "Łukasz";

    QCOMPARE(saveVisit(t.disk(), path, card), 1);
    card[F::Nome] = "Bruna";
    QCOMPARE(saveVisit(t.disk(), path, card), 2);

    const QByteArray bytes = readBytes(path);
    QCOMPARE(bytes.size(), 2 * 792);
    // The literal is split because a hex escape swallows the hex digits after it: "\x0a20" would
    // not be the length byte 10 followed by "20".
    QCOMPARE(bytes.mid(0, 11), QByteArray("\x0a"
                                          "20/05/2014"));
    QCOMPARE(bytes.mid(11, 6), QByteArray("\x05"
                                          "09:05"));
    QCOMPARE(bytes.at(17), '\0');
    // The blanks around the surname are gone, leaving length 7, and the accented letter is the
    // single byte F2.
    QCOMPARE(bytes.mid(68, 8), QByteArray("\x07Niccol\xf2"));
    QCOMPARE(bytes.mid(119, 5), QByteArray("\x04"
                                           "Anna"));
    QCOMPARE(bytes.mid(170, 17), QByteArray("\x10RSSMRA80A01H501U"));
    // The 300 characters of the note are cut to the field's 250. The casts matter where char is
    // signed, since 250 would then read as negative.
    QCOMPARE(quint8(bytes.at(473)), quint8(250));
    QCOMPARE(bytes.mid(474, 250), QByteArray(250, 'x'));
    QCOMPARE(bytes.mid(724, 11), QByteArray("\x0a"
                                            "20/05/2014"));
    // A letter the file's single-byte character set lacks becomes a question mark, so the length
    // stays 6.
    QCOMPARE(bytes.mid(741, 7), QByteArray("\x06?ukasz"));
    QCOMPARE(bytes.mid(792 + 119, 6), QByteArray("\x05"
                                                 "Bruna"));
}

void TestVisitFile::appendGivesTheNextPositionAndOverwriteKeepsIt() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    QByteArray fortyOne;
    for (int i = 0; i < 41; ++i) {
        F r;
        r.setText(F::Cognome, QStringLiteral("Visitatore %1").arg(i + 1));
        fortyOne += r.bytes();
    }
    writeBytes(path, fortyOne);

    VisitTexts card;
    card[F::Cognome] = "Nuovo";
    QCOMPARE(saveVisit(t.disk(), path, card), 42);
    F changed, seventh;
    changed.setText(F::Cognome, "Cambiato");
    // Same text as the loop stored at position 7, so the StoredRecord agrees with the file.
    seventh.setText(F::Cognome, "Visitatore 7");
    QCOMPARE(saveRecord(path, changed, StoredRecord{7, seventh}, t.disk()), 7);

    const QByteArray bytes = readBytes(path);
    QCOMPARE(bytes.size(), 42 * 792);
    QCOMPARE(bytes.left(6 * 792), fortyOne.left(6 * 792));
    // Positions 8 to 41, 34 records, must be untouched by the overwrite.
    QCOMPARE(bytes.mid(7 * 792, 34 * 792), fortyOne.mid(7 * 792));
    QCOMPARE(bytes.mid(6 * 792 + 68, 9), QByteArray("\x08"
                                                    "Cambiato"));
}

void TestVisitFile::damagedFileReadsWholeRecordsOnly() {
    TempFolder t;
    const QString path = t.path("2014.vis");
    F first;
    first.setText(F::Nome, "Mario");
    QByteArray bytes = first.bytes();
    bytes[68] = char(255); // length byte beyond the capacity of 50
    // Exactly 50 bytes are swapped, so the name at offset 119 stays in place.
    bytes.replace(69, 50, QByteArray("Rossi") + QByteArray(45, 'y'));
    writeBytes(path, bytes + QByteArray(792, 'z') + QByteArray(16, 'q')); // 1600 bytes

    RecordFile file(path, 792, t.disk());
    // 1600 / 792 gives 2 whole records; the 16 bytes left over are not counted, and after two
    // reads the file is at its end.
    QCOMPARE(file.count(), 2);
    F r;
    file.read(r);
    QCOMPARE(r.text(F::Cognome), QStringLiteral("Rossi") + QString(45, u'y'));
    QCOMPARE(r.text(F::Nome), QStringLiteral("Mario"));
    file.read(r);
    QVERIFY(file.atEnd());
}

QTEST_GUILESS_MAIN(TestVisitFile)
#include "TestVisitFile.moc"
