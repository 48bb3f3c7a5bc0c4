/*
 * Shows record lines in a dialog where they can be searched, printed and, if the look allows it,
 * chosen by double-click or Return. Lines come in through setLines, showLines or followLines and
 * live in the model, which the search, the choice and the printing all read. Looking up a chosen
 * line and printing run as jobs through m_jobs; done stops them and empties the model. The
 * ListLook given at construction decides size, order, count and the way of choosing, and
 * eventFilter applies the key and mouse rules.
 */
#include "RecordListWindow.h"

#include "AreaStrip.h"
#include "FormKit.h"
#include "JobRunner.h"
#include "KeyRules.h"
#include "ListReport.h"
#include "Palette.h"
#include "Printing.h"
#include "common/Dates.h"
#include "common/FormMessages.h"
#include "common/RecordFile.h"
#include "common/RecordLines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>

namespace quarvenda {

namespace {

const QSize kDesignedSize(862, 560);
const QRect kListPlace(12, 134, 809, 320);

// How a control of a maximised list follows the window past its designed size.
enum class Anchor {
    Grows,   // the panel and the list: both ways
    Widens,  // the title strip and the search field: sideways only
    Follows, // the rest: down when below the list, right when on the right half
};

QRect grownPlace(const QRect& designed, Anchor anchor, const QSize& growth) {
    switch (anchor) {
    case Anchor::Grows:
        return designed.adjusted(0, 0, growth.width(), growth.height());
    case Anchor::Widens:
        return designed.adjusted(0, 0, growth.width(), 0);
    case Anchor::Follows:
        break;
    }
    // QRect::bottom is the last row inside, so the limit is 134 + 320 = 454. The foot buttons at
    // 486 move down with the window; the find row at 96 stays.
    const bool belowList = designed.top() >= kListPlace.bottom() + 1;
    // The limit is 431 + 100 = 531: the buttons at 662 and 681 move right, while those starting at
    // 12 and 160 keep their left edge.
    const bool onRightHalf = designed.left() >= kDesignedSize.width() / 2 + 100;
    return designed.translated(onRightHalf ? growth.width() : 0, belowList ? growth.height() : 0);
}

} // namespace

RecordListWindow::RecordListWindow(const QString& name, const QString& caption,
                                   const ListLook& look, const Services& services, QWidget* parent)
    : PerUseWindow(name, caption, kDesignedSize, {palette::kDeepBlue, palette::kSkyLight}, services,
                   parent),
      m_look(look) {
    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("panContainer"));
    m_panel->setGeometry(14, 15, 833, 529);
    m_panel->setAttribute(Qt::WA_StyledBackground);
    palette::setRoundedBackground(m_panel, palette::kPanel, 8);
    m_strip = new AreaStrip(QStringLiteral("imgTitolo"), look.area, m_panel);
    m_strip->setGeometry(0, 0, 833, 50);

    QPushButton* trova = buildFindRow(look);
    buildList(caption, look);
    const auto [chiudi, stampa] = buildFoot(look);
    // Built after the find row and the foot, because it is given their buttons.
    m_jobs = new JobRunner(services, m_panel, QRect(160, 276, 513, 34), {trova, stampa});
    // eventFilter must see these buttons' mouse events to swallow them while the click guard runs.
    for (QWidget* button : {trova, stampa, chiudi}) {
        m_guarded.append(button);
        button->installEventFilter(this);
    }
    if (look.size == ListLook::Maximised) {
        // The designed size stays the lower limit, as the layout can grow past it but not shrink
        // below it; the upper limit is lifted so the window can fill the screen.
        setMinimumSize(kDesignedSize);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        setWindowState(Qt::WindowMaximized);
    }
    connect(trova, &QPushButton::clicked, this, &RecordListWindow::btnTrovaClick);
    connect(stampa, &QPushButton::clicked, this, &RecordListWindow::printReport);
    connect(chiudi, &QPushButton::clicked, this, &QDialog::reject);
}

// The instructions, the quick find and "Trova".
QPushButton* RecordListWindow::buildFindRow(const ListLook& look) {
    const QFont hintFont(QStringLiteral("Verdana"), 9);
    addLabel(m_panel, QStringLiteral("lblIstruzioni1"),
             QStringLiteral("Immettere una o più parole consecutive presenti nella scheda in "
                            "elenco da cercare e premere il pulsante Trova."),
             QRect(12, 56, 810, 18), hintFont);
    addLabel(m_panel, QStringLiteral("lblIstruzioni2"),
             QStringLiteral("Per spostarsi sulla voce successiva contenente la stessa chiave di "
                            "ricerca, fare di nuovo clic su Trova."),
             QRect(12, 74, 810, 18), hintFont);
    m_txtTrova = addEdit(m_panel, QStringLiteral("txtTrova"), 32767, QRect(12, 96, 640, 30),
                         verdanaBold(12));
    auto* trova = addButton(m_panel, QStringLiteral("btnTrova"), QStringLiteral("Trova"),
                            QRect(662, 96, 159, 30));
    // Without the chain, this window's eventFilter swallows Return in the field, which would
    // otherwise travel on to the dialog and press its default button.
    if (look.findReturn == ListLook::ReturnMovesToTrova)
        ReturnChain::link(m_txtTrova, trova);
    else
        m_txtTrova->installEventFilter(this);
    return trova;
}

// The list and, where a line can be chosen, how to choose it.
void RecordListWindow::buildList(const QString& caption, const ListLook& look) {
    m_model = new RecordListModel(look.order, look.points, this);
    m_list = new QListView(m_panel);
    m_list->setObjectName(QStringLiteral("lstRecords"));
    m_list->setAccessibleName(caption.trimmed());
    m_list->setGeometry(kListPlace);
    // Holds because the model gives each row the same size hint; the view can then measure one row
    // instead of thousands.
    m_list->setUniformItemSizes(true);
    m_list->setModel(m_model);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Mouse events of a scrolling view arrive at its viewport and key events at the view itself,
    // so both need the filter.
    m_list->viewport()->installEventFilter(this);
    m_list->installEventFilter(this); // Return chooses, as a double-click does

    auto* hint = addLabel(m_panel, QStringLiteral("lblDoppioClic"),
                          QStringLiteral("Per richiamare i dati di una scheda, selezionarla con un "
                                         "doppio clic."),
                          QRect(12, 458, 810, 20), verdanaBold(9));
    palette::setTextColor(hint, palette::kCrimson);
    hint->setVisible(look.choose == ListLook::DoubleClickChooses);
}

// "Chiudi", "Stampa" and, where the list counts its lines, the count.
RecordListWindow::Foot RecordListWindow::buildFoot(const ListLook& look) {
    auto* chiudi = addButton(m_panel, QString::fromLatin1(look.closeName),
                             QString::fromUtf8(look.closeText), QRect(12, 486, 140, 32));
    auto* stampa = addButton(m_panel, QStringLiteral("btnStampa"),
                             QString::fromUtf8(look.printText), QRect(681, 486, 140, 32));
    // Lists without a count get no label, which is why setCount tests for it.
    if (look.count == ListLook::WithCount) {
        m_lblTrovate = addLabel(m_panel, QStringLiteral("lblTrovate"),
                                QStringLiteral("Il presente elenco contiene 0 schede."),
                                QRect(160, 486, 513, 32), verdanaBold(10), Qt::AlignCenter);
        palette::setTextColor(m_lblTrovate, palette::kDarkCyan);
    }
    return {chiudi, stampa};
}

// Gives an empty text when no row is current, which chooseLine takes as nothing chosen.
QString RecordListWindow::selectedLine() const {
    const QModelIndex current = m_list->currentIndex();
    return current.isValid() ? m_model->lines().at(current.row()) : QString();
}

void RecordListWindow::setLines(LineList lines) {
    m_model->setLines(std::move(lines));
}

namespace {

// The row of the `nth` line (0 the first) among those equal to `line`; the
// last such when there are fewer, -1 when there is none.
int rowOf(const LineList& lines, const QString& line, int nth) {
    // In the lines A, B, A, A, looking for A with nth 1 passes row 0, finds row 2 and stops there
    // as nth falls to -1. With nth 5 the loop runs out and row 3, the last match, is kept.
    int found = -1;
    for (qsizetype row = 0; row < lines.size() && nth >= 0; ++row)
        if (lines.at(row) == line) {
            found = int(row);
            --nth;
        }
    return found;
}

// How many lines equal to the one at `row` stand before it.
int nthOf(const LineList& lines, int row) {
    const QString line = lines.at(row);
    int nth = 0;
    // A match adds 1. In A, B, A, A the line at row 3 has two equals before it, so the result is
    // 2, the number rowOf needs to find it again.
    for (int r = 0; r < row; ++r)
        nth += lines.at(r) == line;
    return nth;
}

} // namespace

// Replaces the lines but keeps the selection and the scroll position by text, not by row number,
// so they stay with their lines when others are added or removed above. Equal lines are told apart
// by their count from the top.
void RecordListWindow::followLines(LineList lines) {
    // A reference to the model's own list, which setLines replaces: the texts and counts needed
    // later must be copied out before that call.
    const LineList& before = m_model->lines();
    const QModelIndex current = m_list->currentIndex();
    // The point just inside the viewport's corner gives the first row in view; the index is
    // invalid when the list is empty.
    const QModelIndex top = m_list->indexAt(QPoint(1, 1));
    const QString selected = current.isValid() ? before.at(current.row()) : QString();
    const int selectedNth = current.isValid() ? nthOf(before, current.row()) : 0;
    const QString first = top.isValid() ? before.at(top.row()) : QString();
    const int firstNth = top.isValid() ? nthOf(before, top.row()) : 0;
    const int across = m_list->horizontalScrollBar()->value();
    m_model->setLines(std::move(lines));
    const LineList& now = m_model->lines();
    if (current.isValid()) {
        const int row = rowOf(now, selected, selectedNth);
        // A selected line that is gone from the new list leaves nothing selected, as the model
        // reset has already dropped the old current row.
        if (row >= 0)
            m_list->setCurrentIndex(m_model->index(row));
    }
    // At the top the list stays at the top, where a line added first shows.
    if (top.isValid() && top.row() > 0) {
        const int row = rowOf(now, first, firstNth);
        if (row >= 0)
            m_list->scrollTo(m_model->index(row), QAbstractItemView::PositionAtTop);
    }
    // Put back last, so that neither the reset nor the scrolling above has the final say on the
    // sideways position.
    m_list->horizontalScrollBar()->setValue(across);
}

void RecordListWindow::setCount(int count) {
    if (m_lblTrovate)
        m_lblTrovate->setText(
            QStringLiteral("Il presente riepilogo contiene %1 schede.").arg(count));
}

void RecordListWindow::showLines(ListLines found) {
    // An incomplete list is shown all the same; the warning comes on top of the lines that could
    // be read.
    setLines(std::move(found.lines));
    if (!found.complete)
        m_services.messages->typed(this, MessageKind::Warning, kListIncomplete);
}

// Speaks up for three kinds only: a path that is not a file or is a link gets a text naming the
// data folder, an unexpected failure the general one. Other kinds pass without a message here.
void RecordListWindow::showFillFailure(const IoError& failure) {
    if (failure.kind() == IoError::NotAFile || failure.kind() == IoError::Link)
        m_services.messages->typed(this, MessageKind::Warning,
                                   readFailureText(failure, m_services.folder.path()));
    else if (failure.kind() == IoError::Unexpected)
        m_services.messages->typed(this, MessageKind::Warning, kWorkNotCompleted);
}

void RecordListWindow::showEvent(QShowEvent* event) {
    PerUseWindow::showEvent(event);
    // Each showing starts a fresh search, with no key left from the time before.
    m_lastSearch.clear();
    m_txtTrova->clear();
}

// Both accept and reject end here, so either way of closing stops the running job before the lines
// are dropped and the base class finishes the dialog.
void RecordListWindow::done(int result) {
    m_jobs->stop();
    m_model->clear();
    PerUseWindow::done(result);
}

void RecordListWindow::resizeEvent(QResizeEvent* event) {
    PerUseWindow::resizeEvent(event);
    if (m_look.size != ListLook::Maximised)
        return;
    // Filled at the first resize and never again. Later places are worked out from these designed
    // ones, not from the current ones, so repeated resizing does not add up.
    if (m_designed.empty()) {
        // Taken once every control exists, the window's own ones included.
        m_designed.emplace_back(m_panel, m_panel->geometry());
        for (QWidget* child : m_panel->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            m_designed.emplace_back(child, child->geometry());
    }
    // A window of 1920 by 1040 grows by 1058 and 480: the list goes from 809 by 320 to 1867 by
    // 800, and the print button from 681, 486 to 1739, 966. A smaller window counts as no growth.
    const QSize growth(std::max(0, width() - kDesignedSize.width()),
                       std::max(0, height() - kDesignedSize.height()));
    for (const auto& [widget, designed] : m_designed) {
        // The children are placed relative to the panel, which grows by the same amount, so one
        // growth serves both.
        const Anchor anchor = widget == m_panel || widget == m_list       ? Anchor::Grows
                              : widget == m_txtTrova || widget == m_strip ? Anchor::Widens
                                                                          : Anchor::Follows;
        widget->setGeometry(grownPlace(designed, anchor, growth));
    }
}

// Starts a pause as long as the system's double-click time, in which eventFilter swallows mouse
// presses, releases and double-clicks on the guarded buttons. A second click landing on one of
// them then does nothing; keys still work.
void RecordListWindow::guardAgainstDoubleClick() {
    m_clickGuard = QDeadlineTimer(QApplication::doubleClickInterval());
}

// Returning true stops an event, false lets the watched control have it. The click guard is tested
// first; then come Return in the search field, Return in the list and the double-click on a line,
// and whatever is left goes to the base class.
bool RecordListWindow::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
         type == QEvent::MouseButtonDblClick) &&
        !m_clickGuard.hasExpired() && m_guarded.contains(watched))
        return true;
    if (watched == m_txtTrova && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        return key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress &&
        m_look.choose == ListLook::DoubleClickChooses) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Arrows, paging and the other keys stay with the list, which moves its current row by
        // them.
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return false;
        // Not the window's default button: the line under the cursor, if any.
        if (m_list->currentIndex().isValid())
            chooseLine();
        return true;
    }
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        m_look.choose == ListLook::DoubleClickChooses) {
        const QModelIndex at =
            m_list->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint());
        // Below the last line of a list that has lines there is nothing to
        // choose, not the line chosen before; an empty list still closes.
        if (!at.isValid() && m_model->rowCount() > 0)
            return true;
        // An invalid index gets this far only when the list is empty; chooseLine then finds no
        // line and closes the window.
        if (at.isValid())
            m_list->setCurrentIndex(at);
        chooseLine();
        return true;
    }
    return PerUseWindow::eventFilter(watched, event);
}

// Looks up the records behind the current line in a job, hands them back and closes the window.
// Without a line or a finder there is nothing to run and it closes at once.
void RecordListWindow::chooseLine() {
    const QString line = selectedLine();
    const LineFinder find = lineFinder();
    // Any failure, an empty list included, just closes the window.
    if (line.isEmpty() || !find) {
        accept();
        return;
    }
    // The finder and the line are copied into the job, which outlives this call and must not
    // depend on its locals. handBack comes before accept, so the records are delivered while the
    // window is still open.
    m_jobs->run<std::vector<FoundRecord>>(
        [find, line](Progress& progress) { return find(line, progress); },
        [this](std::vector<FoundRecord> found) {
            handBack(found);
            accept();
        },
        [this](const IoError&) { accept(); });
}

void RecordListWindow::btnTrovaClick() {
    const QModelIndex current = m_list->currentIndex();
    // The search starts from the current row, with -1 standing for none, and gets the previous key
    // as well, so that it can tell a repeated search from a new one.
    const QuickFindStep step = quickFind(m_model->lines(), current.isValid() ? current.row() : -1,
                                         m_txtTrova->text(), m_lastSearch);
    if (step.emptyList) {
        m_services.messages->plain(this, kQuickFindEmpty);
        return;
    }
    // A negative row means there is nothing to select: the current line and the scroll position
    // stay.
    if (step.select >= 0) {
        const QModelIndex index = m_model->index(step.select);
        m_list->setCurrentIndex(index);
        m_list->scrollTo(index);
    }
}

void RecordListWindow::printReport() {
    // printLines takes its list by value, so the model keeps its lines and the job does not follow
    // later changes to them.
    printLines(m_model->lines());
}

void RecordListWindow::printLines(LineList lines) {
    // A year of lines runs to thousands of pages: they are laid out and drawn
    // off the window's thread.
    const QString title = reportTitle();
    // The title, the lines and the date are captured here, before the job starts, so the report
    // function uses neither the window nor the clock. The date is read once and is the same on the
    // whole report, even if printing runs past midnight.
    printInJob(m_services, *m_jobs, this, title,
               [title, lines = std::move(lines), date = dateText(m_services.clock->today())] {
                   return listReport(title, lines, date);
               });
}

} // namespace quarvenda
