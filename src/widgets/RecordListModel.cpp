/*
 * Feeds a list view with record lines, giving every row the same font, colour and size. Whole
 * lists go in and out between a model reset, so indexes taken before setLines or clear no longer
 * hold afterwards.
 */
#include "RecordListModel.h"

#include <QColor>
#include <QFontMetrics>

namespace quarvenda {

namespace {
constexpr int kItemWidth = 1400; // long lines scroll sideways
}

RecordListModel::RecordListModel(ListOrder order, int points, QObject* parent)
    : QAbstractListModel(parent), m_order(order), m_font(QStringLiteral("Courier New"), points) {
    m_font.setStyleHint(QFont::Monospace);
    // Worked out once for all rows: the height is one text line plus 2 pixels, whatever the line
    // holds.
    m_itemSize = QSize(kItemWidth, QFontMetrics(m_font).height() + 2);
}

void RecordListModel::setLines(LineList lines) {
    beginResetModel();
    // Sorting is skipped for lines already in order; with AsRead the order given is kept.
    if (m_order == ListOrder::Sorted && !lines.isSorted())
        lines.sort();
    m_lines = std::move(lines);
    endResetModel();
}

void RecordListModel::clear() {
    beginResetModel();
    m_lines = {};
    endResetModel();
}

int RecordListModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows; a line has no children, as a flat list requires.
    return parent.isValid() ? 0 : int(m_lines.size());
}

QVariant RecordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= m_lines.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return m_lines.at(index.row());
    case Qt::FontRole:
        return m_font;
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::SizeHintRole:
        return m_itemSize;
    default:
        return {};
    }
}

} // namespace quarvenda
