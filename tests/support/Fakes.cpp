/*
 * Fake services for windows under test, tied together by TestServices. Scripted replies leave
 * their queues in the order they were put in, and each request is recorded before its reply is
 * looked up, so a test can read it even when nothing was scripted. An empty queue fails the test
 * for questions, input boxes and file dialogs, but means success for a print. Printing still
 * writes PDFs, through the same disk that the services use.
 */
#include "Fakes.h"

#include "common/FormMessages.h"
#include "common/RecordFile.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTest>

namespace quarvenda::test {

// folder, disk and printer are declared in that order because each is built from the one before.
// services points at the members around it, so this object must stay where it is while windows use
// it.
TestServices::TestServices()
    : disk(folder.root()), printer(disk, folder.path(QStringLiteral("printed"))),
      services{
          ProgramFolder(folder.root()), &clock, &messages, &opener, &printer, &files, &settings} {
    services.jobs = &jobs;
    services.ticker = &ticker;
    services.links = &links;
    services.disk = &disk;
    services.failureLog = folder.path(QStringLiteral("stato/quarvenda.log"));
}

// The interval is only noted; no time passes here, and the callback waits for tick().
void ManualTicker::every(QObject* owner, int ms, std::function<void()> tick) {
    intervals.append(ms);
    m_ticks.emplace_back(owner, std::move(tick));
}

void ManualTicker::tick() {
    // A tick may open or close windows: those asked for meanwhile wait.
    const auto ticks = m_ticks;
    // The guarded pointer turns null when its owner is destroyed, even by an earlier callback of
    // this same round, and that owner is then skipped.
    for (const auto& [owner, tick] : ticks)
        if (owner)
            tick();
}

Answer RecordingMessages::ask(QWidget*, const QString& text) {
    asked.append(text);
    if (answers.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted question: ") + text), __FILE__,
                     __LINE__);
        // Recording the failure does not leave the function, so the caller still needs an answer.
        return Answer::No;
    }
    return answers.dequeue();
}

std::optional<QString> RecordingMessages::input(QWidget*, const QString& caption,
                                                const QString& prompt, const QString&) {
    // Questions and input boxes share this list, which keeps their order; a box is one entry, such
    // as Find|Surname.
    asked.append(caption + u'|' + prompt);
    if (inputs.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unscripted input box: ") + prompt), __FILE__,
                     __LINE__);
        return std::nullopt;
    }
    return inputs.dequeue();
}

FileChoice ScriptedFileDialog::openFile(QWidget*, const QString& title, const QString& filter) {
    titles.append(title);
    filters.append(filter);
    if (choices.isEmpty()) {
        QTest::qFail("unscripted file dialog", __FILE__, __LINE__);
        return {FileChoice::Cancelled, {}};
    }
    return choices.dequeue();
}

FileChoice ScriptedFileDialog::chooseFolder(QWidget* parent, const QString& title) {
    return openFile(parent, title, QString());
}

std::optional<QString> MemorySettings::read(const QString& section, const QString& key) {
    const auto it = values.constFind(section + u'/' + key);
    // A key never written gives nullopt, while a stored empty string comes back as a value.
    return it == values.constEnd() ? std::nullopt : std::optional(*it);
}

void MemorySettings::write(const QString& section, const QString& key, const QString& value) {
    if (failWrites)
        throw IoError(QStringLiteral("scripted write failure"));
    values.insert(section + u'/' + key, value);
}

PrintOutcome PdfPrinter::print(QWidget*, const PageDocument& document,
                               const PrintOptions& options) {
    // Recorded before the outcome is known, so cancelled and failed prints are listed here too;
    // printed holds only those that were written.
    documents.append(document);
    this->options.append(options);
    if (!outcomes.isEmpty() && outcomes.head() != PrintOutcome::Printed)
        return outcomes.dequeue();
    if (!outcomes.isEmpty())
        outcomes.dequeue();
    QDir().mkpath(m_folder);
    // Numbered after the successful prints: with two in the list the next is 3.pdf, and a failed
    // print leaves its number to the next one.
    const QString path = QStringLiteral("%1/%2.pdf").arg(m_folder).arg(printed.size() + 1);
    if (!writePdf(m_disk, path, document))
        return PrintOutcome::Failed;
    printed.append(path);
    return PrintOutcome::Printed;
}

namespace {
// The printer's lists change only in deliver(); draw() keeps the document in the run until then.
class PdfPrinterRun : public PrintRun {
public:
    PdfPrinterRun(PdfPrinter& printer, QString path, bool fails)
        : m_printer(printer), m_path(std::move(path)), m_fails(fails) {}
    bool draw(const PageDocument& document, Progress& progress) override {
        m_document = document;
        // A run scripted to fail stops here, before a folder or file is made.
        return !m_fails && QDir().mkpath(QFileInfo(m_path).path()) &&
               writePdf(m_printer.disk(), m_path, document, 1, &progress);
    }
    void deliver(QWidget*) override {
        m_printer.documents.append(m_document);
        m_printer.printed.append(m_path);
    }

private:
    PdfPrinter& m_printer;
    QString m_path;
    bool m_fails;
    PageDocument m_document;
};
} // namespace

// Options are recorded at once, the document only on delivery. Cancelled gives no run, Failed a
// run whose draw() returns false. The file number is taken now, so a run must be delivered before
// the next begins if each is to have its own file.
std::unique_ptr<PrintRun> PdfPrinter::begin(QWidget*, const QString&, const PrintOptions& options) {
    this->options.append(options);
    const PrintOutcome outcome = outcomes.isEmpty() ? PrintOutcome::Printed : outcomes.dequeue();
    if (outcome == PrintOutcome::Cancelled)
        return nullptr;
    return std::make_unique<PdfPrinterRun>(
        *this, QStringLiteral("%1/%2.pdf").arg(m_folder).arg(printed.size() + 1),
        outcome == PrintOutcome::Failed);
}

// Positions count from 1, and checking each one before saving also proves that the previous step
// forward worked. With a count of 3, the last step is pressed on record 3 and its effect is not
// checked.
void resaveEveryRecord(QWidget* form, int count, const char* saveButton,
                       const RecordingMessages& messages) {
    clickChild(form, "cmdPrimo");
    for (int i = 1; i <= count; ++i) {
        const QString position = form->findChild<QLabel*>(QStringLiteral("lblPosizione"))->text();
        if (position != QString::number(i)) {
            QTest::qFail(
                qPrintable(QStringLiteral("at record %1 the card shows %2").arg(i).arg(position)),
                __FILE__, __LINE__);
            return;
        }
        clickChild(form, saveButton);
        if (messages.last() != Message::typed(MessageKind::Information, kRecordUpdated)) {
            QTest::qFail(qPrintable(QStringLiteral("record %1: ").arg(i) + messages.last().text),
                         __FILE__, __LINE__);
            return;
        }
        clickChild(form, "cmdAvanti");
    }
}

} // namespace quarvenda::test
