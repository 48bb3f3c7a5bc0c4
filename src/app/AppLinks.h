#pragma once

#include "widgets/FeatureLinks.h"
#include "widgets/Services.h"

namespace quarvenda {

// The program's answers to what one feature asks of another: the check,
// backup and privacy windows. `services` names these links and outlives them.
class AppLinks : public FeatureLinks {
public:
    explicit AppLinks(const Services& services) : m_services(services) {}

    void openCheck(QWidget* opener, CodeCheck check, const QString& text) override;
    void openBackup(QWidget* opener) override;
    void printPersonData(QWidget* opener, JobRunner& jobs, int position) override;
    void eraseOnRequest(QWidget* opener, JobRunner& jobs, int position,
                        std::function<void()> erased) override;

private:
    const Services& m_services;
};

} // namespace quarvenda
