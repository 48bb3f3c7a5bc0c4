#pragma once

#include "validators/core/Verdicts.h"
#include "widgets/PerUseWindow.h"

#include <functional>

class QLineEdit;

namespace quarvenda {

// The shape shared by the four code checks: an instruction, one edit, a
// "Controlla" button that shows a verdict, and "Chiudi".
class CodeCheckWindow : public PerUseWindow {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        QSize client;
        const char* instruction;
        const char* edit;
        int maxLength;  // what may be typed
        int shownWhole; // the longest real code, which the edit shows whole
        enum Keys { AnyKey, DigitsOnly } keys;
        enum Rule { AsTyped, UpperTrimmed } rule;
        std::function<Verdict(const QString&)> judge;
    };

    CodeCheckWindow(const Design& design, const Services& services, QWidget* parent);

    // The opener puts the code in before showing the window.
    void setEntry(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildPanel(const Design& design);
    void buildEntryBand(QWidget* panel, const Design& design);
    void btnControllaClick();

    std::function<Verdict(const QString&)> m_judge;
    QLineEdit* m_edit;
};

} // namespace quarvenda
