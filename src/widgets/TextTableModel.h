#pragma once

#include "common/TextTable.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

namespace quarvenda {

struct GridColumn {
    const char* name;   // colXxx
    const char* header; // UTF-8
    int width;
};

// A grid on a table of texts: the row number "N." first, then one column
// per table column. Before the table arrives it shows empty rows.
class TextTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kEmptyRows = 10;

    // `columns` are those after the row number.
    TextTableModel(std::vector<GridColumn> columns, QObject* parent);

    void setTable(TextTable table);
    const TextTable& table() const { return *m_table; }
    // The table as work off the window's thread holds it: it stays whole
    // however long the work outlives the grid.
    std::shared_ptr<const TextTable> sharedTable() const { return m_table; }
    const std::vector<GridColumn>& columnsWithNumber() const { return m_columns; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    // Qt::UserRole gives the column's name.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<GridColumn> m_columns;
    std::shared_ptr<const TextTable> m_table;
    bool m_filled = false;
};

} // namespace quarvenda
