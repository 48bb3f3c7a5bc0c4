/*
 * Gives tests raw file access and reads produced documents back through outside programs:
 * pdftotext, pdfinfo, pdftoppm, zbarimg and a Python script. The document readers start their
 * program, wait with a time limit and parse what it prints as UTF-8. QTest::qFail only records the
 * failure and returns, so a reader then hands back an empty result and the calling test runs on
 * until its own checks. In qrCodesIn a missing tool is no failure: it answers nullopt so that the
 * caller can skip.
 */
#include "Files.h"

#include "common/Cp1252.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

namespace quarvenda::test {

// An empty file and one that cannot be opened give the same result, so a test that must tell them
// apart has to check for the file itself.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    // Opening for writing alone truncates, so a longer earlier fixture leaves no tail. write
    // returns the bytes accepted or -1, and a short count fails as well.
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        QTest::qFail(qPrintable(QStringLiteral("cannot write the fixture %1").arg(path)), __FILE__,
                     __LINE__);
}

QStringList pdfPages(const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        QTest::qFail("pdftotext is missing: install poppler-utils to read printouts back", __FILE__,
                     __LINE__);
        return {};
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) {
        QTest::qFail("pdftotext did not finish", __FILE__, __LINE__);
        return {};
    }
    // pdftotext ends each page with a form feed: "a\fb\f" splits into "a", "b" and "", and that
    // last piece is dropped. Blank pages before it stay, so index 0 remains page 1.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

TextTable textTable(int columns, const QList<QStringList>& rows) {
    TextTable table(columns);
    // Row ends are not passed on, so each row needs exactly `columns` texts for the cells to line
    // up.
    for (const QStringList& row : rows)
        for (const QString& cell : row)
            table.addCell(toCp1252(cell));
    return table;
}

QStringList sheetCells(const QString& path) {
    QProcess reader;
    // Debian's own interpreter, which python3-openpyxl is installed for.
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(SCRIPTS_DIR "/sheet_cells.py"), path});
    // A process that did not start or ran out of time stops the condition here, before its exit
    // code is asked for. The script's standard error goes into the failure text.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        QTest::qFail(qPrintable(QStringLiteral("the export could not be read back (python3 and "
                                               "python3-openpyxl are needed): ") +
                                QString::fromUtf8(reader.readAllStandardError())),
                     __FILE__, __LINE__);
        return {};
    }
    return QString::fromUtf8(reader.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
}

std::optional<QStringList> qrCodesIn(const QString& pdf, const QRectF& mm) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty())
        return std::nullopt;
    // 25.4 mm make an inch, and the 300 must equal the -r value below. An offset of 20 mm becomes
    // 236.2, rounded to 236 dots.
    constexpr double kDotsPerMm = 300 / 25.4;
    // With -singlefile pdftoppm adds just ".png" to this name, which is the file zbarimg is given.
    // It stays beside the PDF, so the PDF belongs in a folder cleared with the test.
    const QString image = pdf + QStringLiteral(".qr");
    const auto dots = [](double mm) { return QString::number(qRound(mm * kDotsPerMm)); };
    QProcess draw;
    draw.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("300"),
                QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                QStringLiteral("-x"), dots(mm.x()), QStringLiteral("-y"), dots(mm.y()),
                QStringLiteral("-W"), dots(mm.width()), QStringLiteral("-H"), dots(mm.height()),
                pdf, image});
    if (!draw.waitForFinished(60000) || draw.exitCode() != 0) {
        QTest::qFail("pdftoppm could not draw the page", __FILE__, __LINE__);
        return QStringList();
    }
    QProcess read;
    read.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--xml"),
                                           image + QStringLiteral(".png")});
    // The exit code is left out on purpose of the result: zbarimg ends with an error code when it
    // finds no symbol, which here is an ordinary empty list.
    if (!read.waitForFinished(60000)) {
        QTest::qFail("zbarimg did not finish", __FILE__, __LINE__);
        return QStringList();
    }
    // <symbol type='QR-Code' ...><data><![CDATA[QV-2026-000001]]></data></symbol>
    static const QRegularExpression symbol(
        QStringLiteral("<symbol type='QR-Code'[^>]*><data><!\\[CDATA\\[([^\\]]*)\\]\\]>"));
    QStringList texts;
    for (auto it = symbol.globalMatch(QString::fromUtf8(read.readAllStandardOutput()));
         it.hasNext();)
        texts.append(it.next().captured(1));
    return texts;
}

QList<PdfWord> pdfWords(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) {
        QTest::qFail("pdftotext did not run: install poppler-utils", __FILE__, __LINE__);
        return {};
    }
    // <page width="842" height="595"> ... <word xMin="1" yMin="2" xMax="3" yMax="4">text</word>
    static const QRegularExpression tag(QStringLiteral(
        "<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">|<word xMin=\"([-\\d.]+)\" "
        "yMin=\"([-\\d.]+)\" xMax=\"([-\\d.]+)\" yMax=\"([-\\d.]+)\">([^<]*)</word>"));
    QList<PdfWord> words;
    // Each page tag adds one before its words follow, so the first page is 0. Words take the
    // number and size of the latest page tag.
    int page = -1;
    QSizeF size;
    const QString html = QString::fromUtf8(pdftotext.readAllStandardOutput());
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        // Captures 1 and 2 belong to the page alternative and 3 to 7 to the word alternative; a
        // word match leaves 1 empty.
        if (!m.captured(1).isEmpty()) {
            ++page;
            size = QSizeF(m.captured(1).toDouble(), m.captured(2).toDouble());
            continue;
        }
        // As a person reads it: entities decoded, ligatures such as "ﬀ" as their letters.
        QString text = m.captured(7);
        // "&amp;" has to come last. A printed "&lt;" arrives as "&amp;lt;"; decoding the ampersand
        // first would turn it into "<".
        text.replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        // This normalisation reaches beyond ligatures: a no-break space becomes a plain one and a
        // superscript two becomes "2", so expected words must be written that way.
        words.append({page, text.normalized(QString::NormalizationForm_KC),
                      QRectF(QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()),
                             QPointF(m.captured(5).toDouble(), m.captured(6).toDouble())),
                      size});
    }
    return words;
}

QString pdfPageSize(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    if (!pdfinfo.waitForFinished(30000)) {
        QTest::qFail("pdfinfo did not run: install poppler-utils", __FILE__, __LINE__);
        return {};
    }
    // "Page size:" is ten characters, hence mid(10); the padding after it is trimmed. Output
    // without such a line gives an empty string.
    for (const QString& line : QString::fromUtf8(pdfinfo.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(QStringLiteral("Page size:")))
            return line.mid(10).trimmed();
    return {};
}

} // namespace quarvenda::test
