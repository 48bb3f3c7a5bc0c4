#pragma once

#include "HelpTopic.h"
#include "PerUseWindow.h"

class QLabel;
class QPlainTextEdit;

namespace quarvenda {

class AreaStrip;

// The help window: one topic, a title and its paragraphs, and the way to the
// manual "Guida.pdf" beside the program.
class TfrmGuida : public PerUseWindow {
    Q_OBJECT
public:
    TfrmGuida(const Services& services, QWidget* parent);
    void setTopic(const HelpTopic& topic);

private:
    void buildManualLink();

    AreaStrip* m_strip;
    QLabel* m_lblTitolo;
    QPlainTextEdit* m_txtGuida;
};

// Opens the help window modally over `opener` on that topic.
void openHelp(const Services& services, QWidget* opener, const HelpTopic& topic);

extern const QString kManual;

} // namespace quarvenda
