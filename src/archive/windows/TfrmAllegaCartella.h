#pragma once

#include "archive/core/Attachments.h"
#include "widgets/PerUseWindow.h"

#include <functional>

class QLineEdit;
class QPushButton;

namespace quarvenda {

class MarkerLabel;

// The three attachment slots of the card: a path and a description each.
// "Applica e chiudi" hands them back to the archive form, whose "Salva"
// stores them.
class TfrmAllegaCartella : public PerUseWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(const AttachmentTexts&)>;
    TfrmAllegaCartella(const Services& services, QWidget* parent, const AttachmentTexts& attached,
                       HandBack handBack);

    // Only the archive form takes the slots back; the marker word shows who opened.
    void setOpener(AttachmentsOpener opener);

private:
    struct Slot {
        QLineEdit* file;
        QLineEdit* description;
        QPushButton* apri;
    };

    void buildInstructions();
    void buildSlot(int s, const AttachmentTexts& attached, const QPalette& grey);
    void browse(Slot& slot);
    void openAttachment(QLineEdit* file);
    void btnApplicaClick();

    std::array<Slot, 3> m_slots{};
    AttachmentsOpener m_opener = AttachmentsOpener::Other;
    MarkerLabel* m_lblMemory;
    HandBack m_handBack;
};

} // namespace quarvenda
