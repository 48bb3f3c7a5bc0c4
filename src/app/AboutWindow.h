#pragma once

#include "widgets/PerUseWindow.h"

namespace quarvenda {

class LinkLabel;

// The shape the information and credits windows share: a picture on top, a
// link with its small picture, and "Chiudi".
class AboutWindow : public PerUseWindow {
    Q_OBJECT
public:
    struct Design {
        const char* name;
        const char* caption;
        const char* picture;
        QString linkText;
        const char* linkPicture;
        const char* linkPictureName;
    };

protected:
    AboutWindow(const Design& design, const Services& services, QWidget* parent);
    LinkLabel* link() const { return m_link; }

private:
    LinkLabel* m_link;
};

} // namespace quarvenda
