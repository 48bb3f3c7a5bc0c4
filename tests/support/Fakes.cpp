#include "Fakes.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace quarvenda::test {

TestServices::TestServices()
    : printer(folder.path() + QStringLiteral("/printed")), services{folder.path() + u'/', &clock,
                                                                    &messages, &opener, &printer} {}

void PdfPrinter::print(const QString& name, const PageDocument& document) {
    QDir().mkpath(m_folder);
    const QString path = QStringLiteral("%1/%2-%3.pdf").arg(m_folder, name).arg(printed.size() + 1);
    if (writePdf(path, name, document))
        printed.append(path);
}

QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000))
        return {};
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(bytes);
}

} // namespace quarvenda::test
