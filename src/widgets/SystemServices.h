/*
 * Declares the Qt versions of the service interfaces, for use through the base class pointers in
 * Services. The classes hold no fields of their own, so what a call needs comes in as its
 * arguments.
 */
#pragma once

#include "Services.h"

namespace quarvenda {

// The timer is made a child of `owner`, so Qt deletes it and ends the ticks with the owner.
class SystemTicker : public Ticker {
public:
    void every(QObject* owner, int ms, std::function<void()> tick) override;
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
    Answer ask(QWidget* parent, const QString& text) override;
    // An accepted empty text is still a value; only a box not accepted gives nullopt.
    std::optional<QString> input(QWidget* parent, const QString& caption, const QString& prompt,
                                 const QString& start) override;
};

class DesktopOpenService : public OpenService {
public:
    void open(const QString& address) override;
    bool openPath(const QString& path) override;
};

class SystemFileDialog : public FileDialogService {
public:
    // An empty path from Qt is reported as Cancelled; Failed is not used here.
    FileChoice openFile(QWidget* parent, const QString& title, const QString& filter) override;
    FileChoice chooseFolder(QWidget* parent, const QString& title) override;
};

// How wide an input box must be so that its caption and prompt show whole.
int inputBoxWidth(const QWidget& box, const QString& caption, const QString& prompt);

// The folder of the running executable.
QString executableFolder();

} // namespace quarvenda
