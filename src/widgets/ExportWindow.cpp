/*
 * Shows every record of an archive in a read-only grid and writes that grid to a spreadsheet file
 * on request. The constructor builds the toolbar, the grid and the format list; showEvent then
 * starts a background read that fills m_model and sets m_loaded, the flag cmdEsportaClick checks
 * before it starts the writing job. Both jobs go through the one runner in m_jobs, and done()
 * stops whichever is running when the window closes. The columns, file name, help and reading
 * function come from m_design.
 */
#include "ExportWindow.h"

#include "AreaStrip.h"
#include "FormKit.h"
#include "JobRunner.h"
#include "OpenFile.h"
#include "Palette.h"
#include "PictureButton.h"
#include "PictureLabel.h"
#include "StatusLine.h"
#include "TfrmGuida.h"
#include "WindowsLog.h"
#include "common/FormMessages.h"
#include "common/Log.h"
#include "common/RecordFile.h"

#include <QComboBox>
#include <QHeaderView>
#include <QTableView>

namespace quarvenda {

namespace {
const QColor kLightGrey(0xd3, 0xd3, 0xd3);
}

// The base class is initialized before m_design, so the name and caption are read before the move.
// From there on the body has to use m_design, as design has been moved from.
ExportWindow::ExportWindow(ExportDesign design, const Services& services, QWidget* parent)
    : PerUseWindow(QString::fromLatin1(design.name), QString::fromUtf8(design.caption),
                   QSize(862, 560), {kLightGrey, kLightGrey}, services, parent),
      m_design(std::move(design)) {
    // The toolbar comes first because it creates m_panInfo, which buildFormatChoice needs for its
    // hover text; the grid must exist before its viewport is used below.
    const auto [bar, esporta] = buildToolbar();
    buildGrid();
    buildFormatChoice();

    // The runner disables esporta while a job runs, the first reading included. Its controls lie
    // over the grid: the bar is 513 - 120 = 393 wide, and the stop button starts at 687 - 110 =
    // 577.
    m_jobs = new JobRunner(services, this, QRect(175, 280, 513, 34), {esporta});
    // The viewport is listed, not the table view itself, because mouse events over the cells go to
    // the viewport.
    for (QWidget* background :
         {static_cast<QWidget*>(this), bar, m_grid->viewport(), static_cast<QWidget*>(m_panInfo)})
        m_panInfo->addBackground(background);
}

// The white bar with the area, the hand and the tools, and the status line
// their hover texts go to.
ExportWindow::Toolbar ExportWindow::buildToolbar() {
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("shpBarra"));
    bar->setGeometry(0, 0, 862, 70);
    bar->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(bar, Qt::white, 0);
    auto* strip = new AreaStrip(QStringLiteral("imgLogo"), m_design.help.area, bar);
    strip->setGeometry(10, 10, 560, 50);
    auto* hand =
        new PictureLabel(QStringLiteral("imgMano"), QStringLiteral(":/pictures/hand.svg"), bar);
    hand->setGeometry(600, 18, 34, 34);

    // Needed before the loop below, which registers the hover text of each tool with it.
    m_panInfo = new StatusLine(QStringLiteral("Esportazione archivio in Microsoft Excel."), this);
    m_panInfo->setGeometry(0, 530, 862, 30);
    struct Tool {
        const char* name;
        const char* picture;
        const char* hover;
        int x;
        std::function<void()> click;
    };
    // cmdEsporta has to stay first: the loop returns the first button as the one to disable during
    // a job.
    const Tool tools[] = {
        {.name = "cmdEsporta",
         .picture = ":/pictures/tb_esporta.svg",
         .hover = "Esporta l'archivio in formato Microsoft Excel.",
         .x = 650,
         .click = [this] { cmdEsportaClick(); }},
        {.name = "cmdGuida",
         .picture = ":/pictures/tb_guida.svg",
         .hover = "Visualizza la pagina della guida sensibile al contesto.",
         .x = 720,
         .click = [this] { openHelp(m_services, this, m_design.help); }},
        {.name = "cmdEsci",
         .picture = ":/pictures/tb_esci.svg",
         .hover = "Esci da questo ambiente di lavoro.",
         .x = 790,
         .click = [this] { accept(); }},
    };
    QWidget* esporta = nullptr;
    for (const Tool& t : tools) {
        auto* button =
            new PictureButton(QString::fromLatin1(t.name), QString::fromLatin1(t.picture), bar);
        button->setGeometry(t.x, 10, 50, 50);
        m_panInfo->addHover(button, QString::fromUtf8(t.hover));
        // connect keeps its own copy of t.click, so the handler still works after the local array
        // is gone.
        connect(button, &PictureButton::clicked, this, t.click);
        if (!esporta)
            esporta = button; // the first tool starts the work
    }
    return {bar, esporta};
}

// The grid of every record, filled when the window shows.
void ExportWindow::buildGrid() {
    std::vector<GridColumn> grid;
    for (const SheetColumn& column : m_design.sheet.columns)
        grid.push_back({column.gridName, column.gridHeader, column.gridWidth});
    m_model = new TextTableModel(std::move(grid), this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("grdRecords"));
    m_grid->setAccessibleName(QString::fromUtf8(m_design.caption).trimmed());
    m_grid->setGeometry(10, 80, 842, 440);
    m_grid->setModel(m_model);
    m_grid->setAlternatingRowColors(true);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->hide();
    // With fixed sections a row is 21 high whatever its text, so the view need not measure rows as
    // the table fills.
    m_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->verticalHeader()->setDefaultSectionSize(21);
    // These columns include the row number, which m_design.sheet.columns lacks, so c matches the
    // view's own column index. The widths can be set only after setModel has given the view its
    // columns.
    const auto& columns = m_model->columnsWithNumber();
    for (int c = 0; c < int(columns.size()); ++c)
        m_grid->setColumnWidth(c, columns[c].width);
}

// At the right end of the status line, clear of its texts and of the grid.
void ExportWindow::buildFormatChoice() {
    m_format = readExportFormat(*m_services.settings);
    auto* caption = addLabel(this, QStringLiteral("lblFormato"), QStringLiteral("Formato:"),
                             QRect(596, 533, 70, 24), QFont(QStringLiteral("Verdana"), 9),
                             Qt::AlignRight | Qt::AlignVCenter);
    palette::setTextColor(caption, Qt::white); // as the status line's own text
    m_cboFormato = new QComboBox(this);
    m_cboFormato->setObjectName(QStringLiteral("cboFormato"));
    m_cboFormato->setGeometry(672, 533, 180, 24);
    m_cboFormato->addItems(exportFormatNames());
    // The list index is the enum value, here and in formatChosen, so exportFormatNames() must
    // follow the order of ExportFormat.
    m_cboFormato->setCurrentIndex(int(m_format));
    m_cboFormato->setAccessibleName(QStringLiteral("Formato del file di Excel"));
    caption->setBuddy(m_cboFormato);
    m_panInfo->addHover(m_cboFormato,
                        QStringLiteral("Il formato del file: Excel 97 (.xls) o Excel (.xlsx)."));
    // activated comes only from the operator's choice, so the setCurrentIndex above writes nothing
    // to the settings. Choosing the same entry again does write it again.
    connect(m_cboFormato, &QComboBox::activated, this, &ExportWindow::formatChosen);
}

// m_format changes before the write is tried, so the next export uses the choice even when the
// settings can't be written.
void ExportWindow::formatChosen(int index) {
    m_format = ExportFormat(index);
    try {
        writeExportFormat(*m_services.settings, m_format);
    } catch (const IoError& failure) {
        // Kept for this window: the next one starts from the file's own format.
        qCWarning(windowsLog).noquote() << "export format not kept:" << failureDetail(failure);
    }
}

void ExportWindow::showEvent(QShowEvent* event) {
    PerUseWindow::showEvent(event);
    // The reading captures read and disk but not this, because stopping a job doesn't wait for it:
    // the work may still be running after the window has closed. The two handlers after it do use
    // the window.
    m_jobs->run<TextTable>(
        [read = m_design.read, disk = m_services.disk](Progress& p) { return read(*disk, &p); },
        [this](TextTable table) {
            // An incomplete table sets m_loaded too, so it can be exported after the warning;
            // exported() then tells of the missing records again.
            m_model->setTable(std::move(table));
            m_loaded = true;
            if (!m_model->table().complete())
                m_services.messages->typed(this, MessageKind::Warning, kListIncomplete);
        },
        [this](const IoError& failure) {
            // m_loaded is left as it was, so a failed first reading keeps the export refused.
            // Kinds not named here show no message from this handler.
            if (failure.kind() == IoError::NotAFile || failure.kind() == IoError::Link)
                m_services.messages->typed(this, MessageKind::Warning,
                                           readFailureText(failure, m_services.folder.path()));
            else if (failure.kind() == IoError::Unexpected)
                m_services.messages->typed(this, MessageKind::Warning, kWorkNotCompleted);
        });
}

void ExportWindow::done(int result) {
    // Stopped before the base class closes the window, so that a reading or export still running
    // is asked to end.
    m_jobs->stop();
    PerUseWindow::done(result);
}

void ExportWindow::cmdEsportaClick() {
    // A grid whose reading was stopped or failed is no archive: writing it
    // would replace the earlier file with an empty or partial one.
    if (!m_loaded) {
        m_services.messages->typed(this, MessageKind::Warning, kGridNotLoaded);
        return;
    }
    if (m_services.messages->ask(this, kExportAsk) == Answer::No)
        return;
    // Path and format are fixed together at the click and copied into the job. The format list
    // stays enabled meanwhile, and a new choice there can't make the file's name and contents
    // differ.
    const QString path = m_services.folder.file(exportFileName(m_design.fileName, m_format));
    // m_design.sheet is a reference, so its address is that of the Sheet the design was given, not
    // of a window member: that Sheet must outlive the job.
    m_jobs->run<bool>(
        [format = m_format, path, sheet = &m_design.sheet, table = m_model->sharedTable(),
         disk = m_services.disk](Progress& p) {
            return writeExport(format, path, *sheet, *table, *disk, &p);
        },
        [this, path](bool written) {
            if (written)
                exported(path);
        },
        [this](const IoError&) { m_services.messages->plain(this, kExportFailed); });
}

void ExportWindow::exported(const QString& path) {
    // Never "con successo" for a file that lacks records.
    if (!m_model->table().complete()) {
        m_services.messages->typed(this, MessageKind::Warning,
                                   exportIncompleteText(m_model->table().rows()));
        // The incomplete file stays on disk but isn't offered for opening.
        return;
    }
    if (m_services.messages->ask(this, kExportDone) != Answer::No)
        openOrTellWhere(m_services, this, path);
}

} // namespace quarvenda
