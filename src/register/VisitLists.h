#pragma once

#include "TSchedaVisita.h"
#include "common/RecordLines.h"
#include "widgets/SearchWindow.h"

#include <functional>

namespace quarvenda {

enum class TodayList { NonUsciti, EntratiOggi, UscitiOggi };

const LineFormula& todayFormula(TodayList list);
const LineFormula& visitSearchFormula();

// Whether a visit belongs to the list: not yet left, entered today, left today.
bool belongsTo(TodayList list, QByteArrayView record, const QString& today);

// The lines of the list; a failure ends the filling quietly, keeping the
// lines gathered so far.
QStringList fillTodayList(const QString& path, TodayList list, const QString& today);

// The lines of the visits the filters let through. Throws IoError.
QStringList searchVisits(const QString& path, const FilterSet& filters);

VisitTexts visitTexts(QByteArrayView record);

// What the lists give back to the visit form: a whole visit and its position.
using VisitHandBack = std::function<void(const VisitTexts&, int position)>;

// The three lists of today, told apart by their kind.
class TodayListWindow : public RecordListWindow {
    Q_OBJECT
public:
    TodayListWindow(TodayList list, const Services& services, QWidget* parent,
                    const QString& yearFile, VisitHandBack handBack);

protected:
    void showEvent(QShowEvent* event) override;
    void handBack(const QString& line) override;
    QString reportTitle() const override;

private:
    QString today() const;

    TodayList m_list;
    QString m_yearFile;
    VisitHandBack m_handBack;
};

class TfrmNonUsciti : public TodayListWindow {
    Q_OBJECT
public:
    TfrmNonUsciti(const Services& s, QWidget* parent, const QString& yearFile, VisitHandBack back)
        : TodayListWindow(TodayList::NonUsciti, s, parent, yearFile, std::move(back)) {}
};

class TfrmEntratiOggi : public TodayListWindow {
    Q_OBJECT
public:
    TfrmEntratiOggi(const Services& s, QWidget* parent, const QString& yearFile, VisitHandBack back)
        : TodayListWindow(TodayList::EntratiOggi, s, parent, yearFile, std::move(back)) {}
};

class TfrmUscitiOggi : public TodayListWindow {
    Q_OBJECT
public:
    TfrmUscitiOggi(const Services& s, QWidget* parent, const QString& yearFile, VisitHandBack back)
        : TodayListWindow(TodayList::UscitiOggi, s, parent, yearFile, std::move(back)) {}
};

// The visit search, opened with the marker word "registro".
class TfrmTrovaVisite : public SearchWindow {
    Q_OBJECT
public:
    TfrmTrovaVisite(const Services& services, QWidget* parent, const QString& yearFile,
                    VisitHandBack handBack);

protected:
    QStringList search(const FilterSet& filters) override;
    void handBack(const QString& line) override;
    QString reportTitle() const override;

private:
    QString m_yearFile;
    VisitHandBack m_handBack;
};

} // namespace quarvenda
