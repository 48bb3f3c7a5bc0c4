#pragma once

#include "Services.h"

#include <QDialog>
#include <QLabel>
#include <QStringList>

namespace quarvenda {

// An underlined link text: orange while the mouse button is held on it,
// dark blue again on release; clicked() only when released over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent);
    // Lets a picture beside the link behave as the link itself.
    void follow(QWidget* picture);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeld(bool held);
};

// The help window: one topic, a title and its paragraphs, and the way to the
// manual "Guida.pdf" beside the program.
class TfrmGuida : public QDialog {
    Q_OBJECT
public:
    TfrmGuida(const Services& services, QWidget* parent);
    void setTopic(const QString& title, const QString& text);
};

// Opens the help window modally over `opener` with the paragraphs joined by an
// empty line.
void openHelp(const Services& services, QWidget* opener, const QString& title,
              const QStringList& paragraphs);

} // namespace quarvenda
