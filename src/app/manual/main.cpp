// Turns the manual's HTML into "Guida.pdf": A4, its headings listed with their
// pages at the front, the pictures of the windows beside their text. Run by
// the build: quarvenda-manual <Guida.html> <Guida.pdf> <password> <pictures folder>
#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kMarginMm = 20;

QString styled(QString html) {
    const QString css =
        QStringLiteral("<style>body { font-family: 'Liberation Sans'; font-size: 10.5pt; }"
                       "h1 { font-size: 26pt; color: #24497a; }"
                       "h2 { font-size: 15pt; color: #24497a; margin-top: 18px; }"
                       "p { margin-bottom: 7px; }"
                       "p.sottotitolo { font-size: 13pt; color: #3b6ea8; }"
                       "p.figura { margin-top: 4px; margin-bottom: 10px; }"
                       "td.voce { padding: 2px 6px; } td.pagina { padding: 2px 6px; }</style>");
    return html.replace(QStringLiteral("</head>"), css + QStringLiteral("</head>"));
}

// The table of contents, with the page of each heading.
QString contents(const QStringList& headings, const QList<int>& pages) {
    QString out = QStringLiteral("<h2>Indice</h2><table width=\"100%\">");
    for (qsizetype i = 0; i < headings.size(); ++i)
        out += QStringLiteral("<tr><td class=\"voce\">%1</td><td class=\"pagina\" "
                              "align=\"right\">%2</td></tr>")
                   .arg(headings[i])
                   .arg(i < pages.size() ? QString::number(pages[i]) : QStringLiteral("00"));
    return out + QStringLiteral("</table>");
}

QList<int> headingPages(QTextDocument& doc, const QStringList& headings) {
    QList<int> pages;
    const double pageHeight = doc.pageSize().height();
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() != 2 || !headings.contains(b.text()))
            continue;
        // Where its text stands: a heading at a page's foot has its margin
        // there and its line at the head of the next page.
        const double top = doc.documentLayout()->blockBoundingRect(b).top() +
                           (b.layout()->lineCount() > 0 ? b.layout()->lineAt(0).y() : 0);
        pages.append(int(top / pageHeight) + 1);
    }
    return pages;
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5) {
        std::fprintf(stderr, "usage: quarvenda-manual <Guida.html> <Guida.pdf> <password> "
                             "<pictures folder>\n");
        return 2;
    }
    QFile source(args[1]);
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    QString html = styled(QString::fromUtf8(source.readAll()));
    html.replace(QStringLiteral("%PASSWORD%"), args[3]);

    QStringList headings;
    static const QRegularExpression h2(QStringLiteral("<h2>(.*?)</h2>"));
    for (auto it = h2.globalMatch(html); it.hasNext();)
        headings.append(it.next().captured(1));
    const qsizetype firstSection = html.indexOf(QStringLiteral("<h2>"));

    QPdfWriter writer(args[2]);
    writer.setTitle(QStringLiteral("Quarvenda - Guida all'utilizzo del software"));
    writer.setCreator(QStringLiteral("Quarvenda"));
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm),
                                     QPageLayout::Millimeter));
    writer.setResolution(300);

    QTextDocument doc;
    doc.setDocumentMargin(0);
    // The pictures' names are relative to their folder.
    doc.setBaseUrl(QUrl::fromLocalFile(QDir(args[4]).absolutePath() + QStringLiteral("/")));
    const QRectF page = writer.pageLayout().paintRectPixels(writer.resolution());
    doc.setPageSize(page.size());
    // Laid out twice: the contents' own length moves the pages it lists.
    QList<int> pages;
    for (int pass = 0; pass < 2; ++pass) {
        QString withContents = html;
        withContents.insert(firstSection, contents(headings, pages));
        doc.setHtml(withContents);
        doc.documentLayout()->setPaintDevice(&writer);
        doc.setPageSize(page.size());
        pages = headingPages(doc, headings);
    }
    // Drawn line by line, each on the one page its top stands on: drawing
    // whole blocks under a clip would put the lines of a paragraph broken
    // across two pages into both, hidden but still in the text.
    QPainter painter;
    if (!painter.begin(&writer))
        return 1;
    painter.setPen(Qt::black);
    const int count = doc.pageCount();
    QList<QList<std::pair<QTextLine, QPointF>>> onPage(count);
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QPointF origin = doc.documentLayout()->blockBoundingRect(b).topLeft();
        for (int l = 0; l < b.layout()->lineCount(); ++l) {
            const QTextLine line = b.layout()->lineAt(l);
            const int at = std::clamp(int((origin.y() + line.y()) / page.height()), 0, count - 1);
            onPage[at].append({line, origin - QPointF(0, at * page.height())});
        }
    }
    for (int i = 0; i < count; ++i) {
        if (i > 0)
            writer.newPage();
        // A line draws the pictures standing in it too.
        for (const auto& [line, origin] : onPage[i])
            line.draw(&painter, origin);
    }
    painter.end();
    std::printf("%s: %d pages\n", qPrintable(args[2]), count);
    return 0;
}
