/*
 * Serves a table of texts to Qt views, with a computed row number in front. setTable swaps in a
 * new immutable table, and the other methods read from it; until the first call a fixed count of
 * blank rows stands in.
 */
#include "TextTableModel.h"

namespace quarvenda {

// The table is sized by `columns` alone, since the number column is not stored in it.
TextTableModel::TextTableModel(std::vector<GridColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), m_table(std::make_shared<const TextTable>(int(columns.size()))) {
    m_columns.push_back({"colNum", "N.", 60});
    m_columns.insert(m_columns.end(), columns.begin(), columns.end());
}

void TextTableModel::setTable(TextTable table) {
    beginResetModel();
    // The pointer is replaced and the old table left untouched, so work holding sharedTable()
    // keeps reading its own.
    m_table = std::make_shared<const TextTable>(std::move(table));
    m_filled = true;
    endResetModel();
}

int TextTableModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid())
        return 0;
    return m_filled ? int(m_table->rows()) : kEmptyRows;
}

int TextTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant TextTableModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || !m_filled)
        return {};
    if (index.column() == 0)
        return QString::number(index.row() + 1);
    // Grid column 3 reads table column 2, as the number takes column 0.
    return m_table->cell(index.row(), index.column() - 1);
}

QVariant TextTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= int(m_columns.size()))
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return QString::fromUtf8(m_columns[section].header);
    if (role == Qt::UserRole)
        return QString::fromLatin1(m_columns[section].name);
    return {};
}

} // namespace quarvenda
