#pragma once

#include "RecordListWindow.h"
#include "common/RecordLines.h"

#include <vector>

class QLabel;
class QLineEdit;

namespace quarvenda {

class JobRunner;
class MarkerLabel;

// A record search: the filter panel `panAvvio` with ten filters over the
// result panel; "Cerca" lists the records that match every set filter.
class SearchWindow : public RecordListWindow {
    Q_OBJECT
public:
    struct Filter {
        const char* edit;
        const char* label;
        int field;
    };

    SearchWindow(const QString& name, const QString& caption, const QString& area,
                 const Services& services, QWidget* parent, const RecordLayout& layout,
                 const std::vector<Filter>& filters);

protected:
    // Shows the opener's marker word in the hidden label; each search keeps
    // what it stands for as a value of its own.
    void setMarker(const QString& word);
    // Looks for `text` in `field` alone, as if typed into that filter, the
    // others emptied, and "Cerca" pressed.
    void searchFor(int field, const QString& text);

    // The search "Cerca" runs: the lines of the records the filters let
    // through; it throws IoError. It runs off the window's thread and may
    // outlive the window, so it holds copies of what it needs, never the window.
    using Search = std::function<ListLines(const FilterSet& filters, Progress& progress)>;
    virtual Search search() const = 0;

    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    void buildInstructions();
    void buildFilters(const std::vector<Filter>& filters);
    void btnCercaClick();
    void showFound(ListLines found);

    const RecordLayout& m_layout;
    std::vector<std::pair<QLineEdit*, int>> m_filters;
    QWidget* m_panAvvio;
    QLabel* m_lblAttendere;
    JobRunner* m_searching;
    QLabel* m_lblConta;
    MarkerLabel* m_lblMemory;
};

} // namespace quarvenda
