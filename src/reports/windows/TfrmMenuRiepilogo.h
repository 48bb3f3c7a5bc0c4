#pragma once

#include "widgets/ResidentWindow.h"

#include <array>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace quarvenda {

// The summary period selection: the year, a reason if wanted, and the first
// and last day of the period, picked from lists.
class TfrmMenuRiepilogo : public ResidentWindow {
    Q_OBJECT
public:
    TfrmMenuRiepilogo(const Services& services, Router& router);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onShow() override;
    void btnVisualizzaClick();
    void tidy(QComboBox* field);

    // The constructor's parts, panel by panel.
    void buildHeading(QWidget* p);
    void buildYearSection(QWidget* p);
    void buildPeriodSection(QWidget* p);
    void buildButtons(QWidget* p);
    void wireKeys();

    QLineEdit* m_txtAnno;
    QLineEdit* m_txtTipologia;
    QComboBox* m_txtGiornoInizio;
    QComboBox* m_txtMeseInizio;
    QComboBox* m_txtGiornoFine;
    QComboBox* m_txtMeseFine;
    QLabel* m_lblAnnoInizio;
    QLabel* m_lblAnnoFine;
    QLabel* m_lblDataInizio;
    QLabel* m_lblDataFine;
    QLabel* m_lblFile;
    QLabel* m_lblAttendere;
    QPushButton* m_btnVisualizza;
    // The day and month lists, start first: m_txtGiornoInizio to m_txtMeseFine.
    std::array<QComboBox*, 4> m_lists;
};

} // namespace quarvenda
