#pragma once

#include "Services.h"
#include "common/RecordStore.h"

#include <functional>

class QLabel;
class QWidget;

namespace quarvenda {

// Saving and browsing as both record forms do them, around the form's
// position label: the messages, and what happens to the label when the file
// cannot be reached.
class RecordCard {
public:
    RecordCard(const Services& services, QWidget* form, QLabel* position);

    // Appends the record on a new card, overwrites it on a bound one, and
    // says which; the label then holds its position.
    void save(const QString& path, const CountedRecord& record);

    // Runs a browse arrow; `show` puts the record read on the card, bound to
    // its position.
    void browse(const QString& path, CountedRecord& buffer, Browse arrow,
                const std::function<void(const CountedRecord&, int position)>& show);

private:
    const Services& m_services;
    QWidget* m_form;
    QLabel* m_position;
};

} // namespace quarvenda
