#pragma once

#include "widgets/PerUseWindow.h"

namespace quarvenda {

// The folder of documents of a stored visitor, beside the program: created
// the first time and opened in the file manager.
class TfrmCartella : public PerUseWindow {
    Q_OBJECT
public:
    // `position` is the stored record's, which names its folder.
    TfrmCartella(const Services& services, QWidget* parent, int position);

private:
    void buildTitle();
    void buildOpening();
    void buildBackupHint();
    void btnApriCartellaClick();

    int m_position; // lblMemory shows it
};

} // namespace quarvenda
