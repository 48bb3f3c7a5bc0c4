#pragma once

#include <QAbstractListModel>
#include <QFont>
#include <QSize>

#include "common/LineList.h"

namespace quarvenda {

enum class ListOrder { Sorted, AsRead };

// The lines of a record list, one row each, all alike, in Courier New.
class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    RecordListModel(ListOrder order, int points, QObject* parent);
    void setLines(LineList lines);
    void clear();
    const LineList& lines() const { return m_lines; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    ListOrder m_order;
    LineList m_lines; // made text only for the rows shown
    QFont m_font;
    QSize m_itemSize;
};

} // namespace quarvenda
