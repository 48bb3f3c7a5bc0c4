/*
 * Fills the shared about window with the credits picture and site link, centres it on its opener,
 * and opens kMakerSite through the services' opener when the link is clicked.
 */
#include "TfrmSplash.h"

#include "TfrmAvvio.h"
#include "widgets/LinkLabel.h"

namespace quarvenda {

TfrmSplash::TfrmSplash(const Services& services, QWidget* parent)
    : AboutWindow({"TfrmSplash", "Quarvenda - realizzato dalla squadra di Quarvenda",
                   ":/pictures/foto_registro.svg", QStringLiteral("www.quarvenda.it"),
                   ":/pictures/icon_info.svg", "imgWeb"},
                  services, parent) {
    centreOnOpener();
    connect(link(), &LinkLabel::clicked, this, [this] { m_services.opener->open(kMakerSite); });
}

} // namespace quarvenda
