/*
 * Forwards each request to the window or function of the feature that answers it, always with the
 * program's shared services and the widget that asked as opener.
 */
#include "AppLinks.h"

#include "backup/windows/TfrmBackup.h"
#include "privacy/windows/PersonRequests.h"
#include "validators/windows/CodeChecks.h"
#include "validators/windows/TfrmCarta.h"
#include "validators/windows/TfrmIban.h"
#include "validators/windows/TfrmPartitaIva.h"

namespace quarvenda {

// The qualified calls below are needed: inside the class the plain name finds this member and not
// the free template.
void AppLinks::openCheck(QWidget* opener, CodeCheck check, const QString& text) {
    switch (check) {
    case CodeCheck::TaxCode:
        openTaxCodeCheck(m_services, opener, text);
        return;
    case CodeCheck::VatNumber:
        quarvenda::openCheck<TfrmPartitaIva>(m_services, opener, text);
        return;
    case CodeCheck::Iban:
        quarvenda::openCheck<TfrmIban>(m_services, opener, text);
        return;
    case CodeCheck::CreditCard:
        quarvenda::openCheck<TfrmCarta>(m_services, opener, text);
        return;
    }
}

void AppLinks::openBackup(QWidget* opener) {
    // exec() blocks until the window is closed, so a local object is enough.
    TfrmBackup backup(m_services, opener);
    backup.exec();
}

void AppLinks::printPersonData(QWidget* opener, JobRunner& jobs, int position) {
    printAccessReport(m_services, jobs, opener, position);
}

void AppLinks::eraseOnRequest(QWidget* opener, JobRunner& jobs, int position,
                              std::function<void()> erased) {
    // Qualified for the same reason as in openCheck().
    quarvenda::eraseOnRequest(m_services, jobs, opener, position, std::move(erased));
}

} // namespace quarvenda
