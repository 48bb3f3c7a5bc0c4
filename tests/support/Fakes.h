#pragma once

#include "widgets/ResidentWindow.h"
#include "widgets/Services.h"

#include <QList>
#include <QTemporaryDir>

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
    Services services;

    TestServices();
    QString path(const QString& name) const { return services.inProgramFolder(name); }
};

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

} // namespace quarvenda::test
