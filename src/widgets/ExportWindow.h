#pragma once

#include "HelpTopic.h"
#include "PerUseWindow.h"
#include "TextTableModel.h"
#include "common/ExportFormat.h"
#include "common/FormMessages.h"
#include "common/Spreadsheet.h"

#include <functional>

class QComboBox;
class QTableView;

namespace quarvenda {

class JobRunner;
class StatusLine;

// What tells one export from the other: its columns (the grid after the row
// number, and the worksheet), the file, the help and where the rows come from.
struct ExportDesign {
    const char* name;
    const char* caption;
    const Sheet& sheet;
    QString fileName;
    HelpTopic help;
    // Runs off the window's thread.
    std::function<TextTable(DiskSteps&, Progress*)> read;
};

// A spreadsheet export: every record in a grid, written on request into its
// file in the program folder, which is then offered to be opened. The file's
// format is chosen at the foot of the window and kept in the settings.
class ExportWindow : public PerUseWindow {
    Q_OBJECT
public:
    ExportWindow(ExportDesign design, const Services& services, QWidget* parent);

    TextTableModel* model() const { return m_model; }

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;

private:
    struct Toolbar {
        QWidget* bar;
        QWidget* esporta; // starts the work
    };
    Toolbar buildToolbar();
    void buildGrid();
    void buildFormatChoice();
    void formatChosen(int index);
    void cmdEsportaClick();
    void exported(const QString& path);

    ExportDesign m_design;
    TextTableModel* m_model;
    QTableView* m_grid;
    StatusLine* m_panInfo;
    QComboBox* m_cboFormato;
    ExportFormat m_format;
    JobRunner* m_jobs;
    bool m_loaded = false; // the grid holds what the reading gave, whole or told incomplete
};

} // namespace quarvenda
