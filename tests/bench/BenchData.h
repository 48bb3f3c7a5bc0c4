/*
 * Writes the year and archive files that the benchmarks read, and tells how much memory the
 * process holds. The records depend only on their index, so each run measures the same data. The
 * memory figures come from Linux's /proc and are 0 when it cannot be read.
 */
#pragma once

// The big year and archive every benchmark measures against.
#include "archive/core/TSchedaAnagrafica.h"
#include "register/core/TSchedaVisita.h"

#include <QDate>
#include <QFile>

namespace quarvenda::bench {

// With one visit in twenty still inside, this gives 5,000 visitors inside.
constexpr int kVisits = 100000;
constexpr int kVisitors = 20000;

// The writers below index these lists with % 12 and % 7, so a change in their length must be made
// there too.
inline const char* const kSurnames[] = {"Rossi",  "Bianchi", "Verdi", "Esposito",
                                        "Romano", "Colombo", "Ricci", "Marino",
                                        "Greco",  "Bruno",   "Gallo", "Conti"};
inline const char* const kNames[] = {"Mario", "Laura",  "Giuseppe", "Anna",
                                     "Luca",  "Giulia", "Marco"};

// A year of visits spread over its days, one in twenty still inside.
// The resident memory of this process.
inline long residentKb() {
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    // The second number is the resident pages, taken as 4 KB each: 1200 pages give 4800 KB.
    return fields.size() > 1 ? fields[1].toLong() * 4 : 0;
}

// The highest resident memory this process has had.
inline long peakKb() {
    // VmHWM is a high-water mark: work that stays under an earlier peak adds nothing to it, so a
    // difference of 0 does not mean that no memory was used.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Opening for writing empties a file already there. Visit 365 falls on 1 January again, so the
// file is not in order of date.
inline bool writeYear(const QString& path, int visits = kVisits) {
    using F = TSchedaVisita;
    QFile year(path);
    if (!year.open(QIODevice::WriteOnly))
        return false;
    // One record is reused for all visits, so every field set here must be set again on each pass.
    F v;
    for (int i = 0; i < visits; ++i) {
        const QDate day = QDate(2014, 1, 1).addDays(i % 365);
        v.setText(F::DataEnt, day.toString(QStringLiteral("dd/MM/yyyy")));
        // Entry hours run from 08 to 17, always before the 18:00 exit.
        v.setText(F::OraEnt, QStringLiteral("%1:%2")
                                 .arg(8 + i % 10, 2, 10, QChar(u'0'))
                                 .arg(i % 60, 2, 10, QChar(u'0')));
        v.setText(F::OperatoreEnt, QStringLiteral("Portineria Nord"));
        v.setText(F::Cognome, QString::fromLatin1(kSurnames[i % 12]) + QString::number(i % 997));
        v.setText(F::Nome, QString::fromLatin1(kNames[i % 7]));
        v.setText(F::CodFisc, QStringLiteral("RSSMRA80A01H501U"));
        v.setText(F::Motivo, i % 5 == 0 ? QStringLiteral("Convegno annuale")
                                        : QStringLiteral("Riunione commerciale"));
        v.setText(F::Tessera, QString::number(i % 300));
        v.setText(F::TelCel, QStringLiteral("333%1").arg(i, 7, 10, QChar(u'0')));
        v.setText(F::Note, QStringLiteral("Auto targa AB%1CD").arg(i % 1000, 3, 10, QChar(u'0')));
        const bool left = i % 20 != 0;
        // The empty text clears the exit date left by the visit before; without it, visit 20 would
        // keep that of visit 19.
        v.setText(F::DataUsc, left ? day.toString(QStringLiteral("dd/MM/yyyy")) : QString());
        v.setText(F::OraUsc, left ? QStringLiteral("18:00") : QString());
        year.write(v.bytes());
    }
    return year.error() == QFile::NoError;
}

inline bool writeArchive(const QString& path, int visitors = kVisitors) {
    using A = TSchedaAnagrafica;
    QFile archive(path);
    if (!archive.open(QIODevice::WriteOnly))
        return false;
    A a;
    for (int i = 0; i < visitors; ++i) {
        // The full index follows the surname, so no two cards share one, whereas in the year the
        // number starts again after 996.
        a.setText(A::Cognome, QString::fromLatin1(kSurnames[i % 12]) + QString::number(i));
        a.setText(A::Nome, QString::fromLatin1(kNames[i % 7]));
        a.setText(A::Zona, QStringLiteral("Zona %1").arg(i % 40));
        a.setText(A::Note, QStringLiteral("Cliente dal %1").arg(1990 + i % 30));
        a.setText(A::Scadenza, QStringLiteral("20/05/2014"));
        a.setText(A::Preavviso, QStringLiteral("10"));
        archive.write(a.bytes());
    }
    return archive.error() == QFile::NoError;
}

} // namespace quarvenda::bench
