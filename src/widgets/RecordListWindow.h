#pragma once

#include "Services.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QFont>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListView;

namespace quarvenda {

// The lines of a record list, kept in list order; one row each, all alike.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit RecordListModel(QObject* parent);
    void setLines(QStringList lines); // sorts them
    void clear();
    const QStringList& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QStringList m_lines;
    QFont m_font;
    QSize m_itemSize;
};

// A per-use window showing a record list with its quick find, its report and
// its double-click: the result panel `panContainer` (833 x 529 in a client
// area of 862 x 560). Subclasses fill the list and hand the chosen record back.
class RecordListWindow : public QDialog {
    Q_OBJECT
public:
    RecordListWindow(const QString& name, const QString& caption, const Services& services,
                     QWidget* parent, bool withCount = false);

    QStringList lines() const { return m_model->lines(); }
    QString selectedLine() const;

protected:
    // Re-reads the file and hands back every record whose line is `line`;
    // may throw IoError, which closes the window silently.
    virtual void handBack(const QString& line) = 0;
    virtual QString reportTitle() const = 0;

    void setLines(QStringList lines);
    void setCount(int count); // "Il presente riepilogo contiene n schede."
    QWidget* resultPanel() const { return m_panel; }
    QLineEdit* findEdit() const { return m_txtTrova; }

    void showEvent(QShowEvent* event) override;
    void done(int result) override; // every way out empties the list
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    const Services& m_services;

private:
    void btnTrovaClick();
    void btnStampaClick();
    void chooseLine();

    QWidget* m_panel;
    QLineEdit* m_txtTrova;
    QListView* m_list;
    RecordListModel* m_model;
    QLabel* m_lblTrovate = nullptr;
    QString m_lastSearch;
};

} // namespace quarvenda
