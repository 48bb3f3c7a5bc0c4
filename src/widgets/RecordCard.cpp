/*
 * Saves and browses records for a form whose position label is the only place the current position
 * is kept. Both methods read the label before touching the file: save takes a blank one as a new
 * card, and browse hands its text to browseFile as the starting point. An IoError ends in an error
 * message on the form.
 */
#include "RecordCard.h"

#include "common/FormMessages.h"
#include "common/RecordFile.h"
#include "common/Text.h"

#include <QLabel>

namespace quarvenda {

RecordCard::RecordCard(const Services& services, QWidget* form, QLabel* position)
    : m_services(services), m_form(form), m_position(position) {}

void RecordCard::save(const QString& path, const CountedRecord& record) {
    const QString position = trimText(m_position->text());
    try {
        // A blank label passes no position and so appends; otherwise its number names the record
        // to overwrite. If this throws, the label keeps its old text.
        const int saved = saveRecord(
            path, record, position.isEmpty() ? std::nullopt : std::optional(position.toInt()));
        m_position->setText(QString::number(saved));
    } catch (const IoError&) {
        m_services.messages->typed(m_form, MessageKind::Error, kAccessError);
        return;
    }
    // Said only once the record is on the disk.
    m_services.messages->typed(m_form, MessageKind::Information,
                               position.isEmpty() ? kRecordInserted : kRecordUpdated);
}

void RecordCard::browse(const QString& path, CountedRecord& buffer, Browse arrow,
                        const std::function<void(const CountedRecord&, int)>& show) {
    try {
        const BrowseStep step = browseFile(path, buffer, arrow, m_position->text());
        // A step without a position to load leaves the card as it is.
        if (step.load)
            show(buffer, *step.load);
        if (step.clearPosition)
            m_position->clear();
        if (step.emptyArchive)
            m_services.messages->typed(m_form, MessageKind::Information, kEmptyArchive);
    } catch (const IoError&) {
        m_services.messages->typed(m_form, MessageKind::Error, kAccessError);
    }
}

} // namespace quarvenda
