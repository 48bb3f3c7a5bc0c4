#pragma once

#include "privacy/core/OldVisits.h"
#include "widgets/PerUseWindow.h"

#include <optional>

class QLineEdit;
class QListWidget;

namespace quarvenda {

class JobRunner;

// "Protezione dei dati personali": the visits entered before a day counted
// per year file and, once confirmed, anonymised; and how long the personal
// data of visits is kept.
class TfrmPrivacy : public PerUseWindow {
    Q_OBJECT
public:
    // With a day, the window opens on it with its visits counted.
    TfrmPrivacy(const Services& services, QWidget* parent, std::optional<QDate> day = {});

    QStringList lines() const;

private:
    void buildIntro();
    // Each builder returns the controls that an anonymisation under way holds.
    QList<QWidget*> buildAnonymiseSection();
    QList<QWidget*> buildRetentionSection();
    QList<QWidget*> buildFoot();
    void btnContaClick();
    void btnAnonimizzaClick();
    void btnCopiaClick();
    void monthsEdited();
    // The day typed, or a warning and none.
    std::optional<QDate> chosenDay();
    // Counts the visits before the day, shows them per year file and hands
    // them on when there are any.
    void count(const QDate& day, std::function<void(QList<YearVisits>)> then);
    void anonymise(const QDate& day, const QList<YearVisits>& years);

    QLineEdit* m_txtData;
    QLineEdit* m_txtMesi;
    QListWidget* m_lstRisultato;
    JobRunner* m_jobs;
    int m_months = 0;
};

} // namespace quarvenda
