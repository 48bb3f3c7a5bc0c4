#pragma once

#include "PerUseWindow.h"
#include "RecordListModel.h"
#include "common/RecordLines.h"

#include <QDeadlineTimer>
#include <QStringList>

#include <vector>

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace quarvenda {

class JobRunner;

// How a list window looks and behaves beyond its lines.
struct ListLook {
    QString area; // named in the strip on top
    ListOrder order = ListOrder::Sorted;
    int points = 11;                                   // size of the lines
    enum Count { NoCount, WithCount } count = NoCount; // the line under the list
    enum Choose { DoubleClickChooses, NothingToChoose } choose = DoubleClickChooses;
    enum FindReturn { ReturnMovesToTrova, ReturnDoesNothing } findReturn = ReturnMovesToTrova;
    const char* closeName = "btnChiudi";
    const char* closeText = "Chiudi";
    const char* printText = "Stampa";
    // Maximised: the list grows with the window, the controls below it follow.
    enum Size { FixedSize, Maximised } size = FixedSize;
};

// A per-use window showing a record list with its quick find, its report and
// its double-click: the result panel `panContainer` (833 x 529 in a client
// area of 862 x 560). Subclasses fill the list and hand the chosen record back.
class RecordListWindow : public PerUseWindow {
    Q_OBJECT
public:
    RecordListWindow(const QString& name, const QString& caption, const ListLook& look,
                     const Services& services, QWidget* parent);

    const LineList& lines() const { return m_model->lines(); }
    QString selectedLine() const;

protected:
    // How the records behind a chosen line are found, off the window's
    // thread; none where a chosen line hands nothing back. A failure to
    // find them closes the window silently.
    virtual LineFinder lineFinder() const { return {}; }
    // Hands the records found back, on the window's thread.
    virtual void handBack(const std::vector<FoundRecord>& found) { Q_UNUSED(found); }
    virtual QString reportTitle() const = 0;
    // Prints the list as the list report; a window may print otherwise.
    virtual void printReport();
    // Prints these lines as the list report, off the window's thread.
    void printLines(LineList lines);

    void setLines(LineList lines);
    // Lines read again while the window is open: the selected line, the
    // first line in view and the quick find stay where they were, so that a
    // line coming or going is the only change seen.
    void followLines(LineList lines);
    // Sets the lines and warns when they are not all there are.
    void showLines(ListLines found);
    // A fill that failed: told when the file is no file (the list stays
    // empty, never shown as an empty year) or the work itself failed.
    void showFillFailure(const IoError& failure);
    void setCount(int count); // "Il presente riepilogo contiene n schede."
    QWidget* resultPanel() const { return m_panel; }
    // Fills the list off the window's thread; its progress shows over the list.
    JobRunner* jobs() const { return m_jobs; }
    // The work that finds a list's lines, followed there by the sort the list
    // needs: a long list sorted on the window's thread would hold it up.
    template <typename Work> auto inListOrder(Work work) const {
        return
            [work = std::move(work), sort = m_look.order == ListOrder::Sorted](Progress& progress) {
                ListLines found = work(progress);
                if (sort)
                    found.lines.sort();
                return found;
            };
    }
    QLineEdit* findEdit() const { return m_txtTrova; }

    // The result panel has just taken the place of what was under the mouse:
    // the second click of a double-click presses none of its buttons.
    void guardAgainstDoubleClick();

    void showEvent(QShowEvent* event) override;
    void done(int result) override; // every way out empties the list
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Foot {
        QPushButton* chiudi;
        QPushButton* stampa;
    };
    QPushButton* buildFindRow(const ListLook& look);
    void buildList(const QString& caption, const ListLook& look);
    Foot buildFoot(const ListLook& look);
    void btnTrovaClick();
    void chooseLine();

    ListLook m_look;
    QWidget* m_panel;
    QWidget* m_strip;
    QList<QWidget*> m_guarded; // the buttons of the result panel
    QDeadlineTimer m_clickGuard;
    QLineEdit* m_txtTrova;
    QListView* m_list;
    RecordListModel* m_model;
    QLabel* m_lblTrovate = nullptr;
    JobRunner* m_jobs;
    QString m_lastSearch;
    // Where each control of the panel stands at the designed size.
    std::vector<std::pair<QWidget*, QRect>> m_designed;
};

} // namespace quarvenda
