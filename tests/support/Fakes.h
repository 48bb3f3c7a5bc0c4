#pragma once

#include "widgets/Printing.h"
#include "widgets/ResidentWindow.h"
#include "widgets/Services.h"

#include <QList>
#include <QTemporaryDir>

#include <functional>
#include <memory>

namespace quarvenda::test {

class FakeClock : public Clock {
public:
    QDate date{2014, 5, 20};
    QTime time{9, 5, 30};
    QDate today() const override { return date; }
    QTime now() const override { return time; }
};

// Records every message box instead of showing it.
class RecordingMessages : public MessageService {
public:
    QList<Message> shown;
    void typed(QWidget*, MessageKind kind, const QString& text) override {
        shown.append(Message::typed(kind, text));
    }
    void plain(QWidget*, const QString& text) override { shown.append(Message::plain(text)); }
    Message last() const { return shown.isEmpty() ? Message{} : shown.last(); }
};

class RecordingOpener : public OpenService {
public:
    QStringList opened;
    void open(const QString& target) override { opened.append(target); }
};

// Writes every printout to a PDF of its own, so a test can read what was drawn.
class PdfPrinter : public PrintService {
public:
    explicit PdfPrinter(QString folder) : m_folder(std::move(folder)) {}
    QStringList printed;
    void print(const QString& name, const PageDocument& document) override;

private:
    QString m_folder;
};

// The text of a PDF, page by page (pdftotext keeps the layout).
QStringList pdfPages(const QString& path);

class RecordingRouter : public Router {
public:
    QList<Resident> shown;
    int ended = 0;
    void showResident(Resident next) override { shown.append(next); }
    void endProgram() override { ++ended; }
};

// A temporary program folder with a fixed clock and recording services.
struct TestServices {
    QTemporaryDir folder;
    FakeClock clock;
    RecordingMessages messages;
    RecordingOpener opener;
    PdfPrinter printer;
    Services services;

    TestServices();
    QString path(const QString& name) const { return services.inProgramFolder(name); }
};

// Runs `drive` on the modal window the next action opens, inside its event loop.
void onNextModal(std::function<void(QWidget*)> drive);

// The title and text of the help window that `action` opens (closed at once).
struct HelpTopic {
    QString title, text;
};
HelpTopic helpOpenedBy(const std::function<void()>& action);

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace quarvenda::test
