#include "TfrmInfo.h"

#include "widgets/LinkLabel.h"

namespace quarvenda {

const QString kMakerEmail = QStringLiteral("info@quarvenda.it");

TfrmInfo::TfrmInfo(const Services& services, QWidget* parent)
    : AboutWindow({"TfrmInfo", " Informazioni su Quarvenda", ":/pictures/titolo.svg", kMakerEmail,
                   ":/pictures/envelope.svg", "imgEmail"},
                  services, parent) {
    connect(link(), &LinkLabel::clicked, this, [this] {
        m_services.opener->open(QStringLiteral("mailto:") + kMakerEmail +
                                QStringLiteral("?subject=Software Quarvenda&body=Salve, "
                                               "desidererei avere le seguenti informazioni sul "
                                               "software in oggetto:"));
    });
}

} // namespace quarvenda
