#include "Fakes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProcess>
#include <QTimer>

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

void onNextModal(std::function<void(QWidget*)> drive) {
    QTimer::singleShot(0, [drive = std::move(drive)] {
        if (QWidget* modal = QApplication::activeModalWidget())
            drive(modal);
    });
}

HelpTopic helpOpenedBy(const std::function<void()>& action) {
    HelpTopic topic;
    onNextModal([&topic](QWidget* help) {
        if (auto* title = help->findChild<QLabel*>(QStringLiteral("lblTitolo")))
            topic.title = title->text();
        if (auto* text = help->findChild<QPlainTextEdit*>(QStringLiteral("txtGuida")))
            topic.text = text->toPlainText();
        help->close();
    });
    action();
    return topic;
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
