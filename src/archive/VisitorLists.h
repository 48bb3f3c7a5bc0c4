#pragma once

#include "InstalmentRules.h"
#include "common/RecordLines.h"
#include "widgets/SearchWindow.h"

#include <functional>

namespace quarvenda {

const LineFormula& visitorSearchFormula();
const LineFormula& dueFormula();

// The lines of the visitors the filters let through. Throws IoError.
QStringList searchVisitors(const QString& path, const FilterSet& filters);

// The lines of the visitors whose instalment is due; the filling stops
// quietly at a failure or at a record that cannot be read as a plan.
QStringList fillDueList(const QString& path, const QDate& today);

VisitorTexts visitorTexts(QByteArrayView record);

// What the visitor search gives back: its marker word, the record and its position.
using VisitorHandBack =
    std::function<void(const QString& marker, const VisitorTexts&, int position)>;

class TfrmTrovaClienti : public SearchWindow {
    Q_OBJECT
public:
    TfrmTrovaClienti(const Services& services, QWidget* parent, VisitorHandBack handBack);

protected:
    QStringList search(const FilterSet& filters) override;
    void handBack(const QString& line) override;
    QString reportTitle() const override;

private:
    VisitorHandBack m_handBack;
};

class TfrmDaRinnovare : public RecordListWindow {
    Q_OBJECT
public:
    using HandBack = std::function<void(const VisitorTexts&, int position)>;
    TfrmDaRinnovare(const Services& services, QWidget* parent, HandBack handBack);

protected:
    void showEvent(QShowEvent* event) override;
    void handBack(const QString& line) override;
    QString reportTitle() const override;

private:
    HandBack m_handBack;
};

} // namespace quarvenda
