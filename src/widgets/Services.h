#pragma once

#include "common/Message.h"

#include <QDate>
#include <QString>
#include <QTime>

class QWidget;

namespace quarvenda {

class Clock {
public:
    virtual ~Clock() = default;
    virtual QDate today() const = 0;
    virtual QTime now() const = 0;
};

// The two kinds of message box: a typed box (kind, OK and Cancel, the answer
// ignored) and a plain box with OK alone.
class MessageService {
public:
    virtual ~MessageService() = default;
    virtual void typed(QWidget* parent, MessageKind kind, const QString& text) = 0;
    virtual void plain(QWidget* parent, const QString& text) = 0;

    void show(QWidget* parent, const Message& message) {
        if (message.style == BoxStyle::Typed)
            typed(parent, message.kind, message.text);
        else
            plain(parent, message.text);
    }
};

// Hands a document or folder path, a web address or a mailto: link to the
// system, whole, and looks at no result.
class PrintService;

class OpenService {
public:
    virtual ~OpenService() = default;
    virtual void open(const QString& target) = 0;
};

// What a window needs from outside, passed at creation so tests can replace it.
struct Services {
    QString programFolder; // ends with a separator
    const Clock* clock = nullptr;
    MessageService* messages = nullptr;
    OpenService* opener = nullptr;
    PrintService* printer = nullptr;

    QString inProgramFolder(const QString& name) const { return programFolder + name; }
};

class SystemClock : public Clock {
public:
    QDate today() const override;
    QTime now() const override;
};

class BoxMessageService : public MessageService {
public:
    void typed(QWidget* parent, MessageKind kind, const QString& text) override;
    void plain(QWidget* parent, const QString& text) override;
};

class DesktopOpenService : public OpenService {
public:
    void open(const QString& target) override;
};

// The folder of the running executable, with its final separator.
QString executableFolder();

} // namespace quarvenda
