#pragma once

#include "FieldView.h"
#include "ResidentWindow.h"
#include "common/CountedRecord.h"
#include "common/FormMessages.h"
#include "common/RecordStore.h"
#include "common/Text.h"

#include <QRect>

#include <array>
#include <optional>

class QLabel;

namespace quarvenda {

class StatusLine;

// What a record form is apart from its fields: the position label
// `lblPosizione`, the four browse arrows, the status line, and saving and
// browsing one record file with their messages.
class RecordFormBase : public ResidentWindow {
    Q_OBJECT
public:
    // The 1-based record the card is bound to; none for a card not yet stored.
    // The label `lblPosizione` only shows it.
    std::optional<int> position() const { return m_position; }

protected:
    RecordFormBase(const QString& name, const QString& caption, const Services& services,
                   Router& router);

    // Along the bottom of the panel, with the window's background around it.
    StatusLine* addStatusLine(const QString& initialText);
    QLabel* addPositionLabel(const QRect& place, int points);
    // The four arrows in the order first, previous, next, last.
    void addBrowseArrows(const std::array<QRect, 4>& places);

    // Binds the card to the record at `position`, which reads as `stored`
    // there: a save overwrites it only while it still does.
    void bindCard(int position, const CountedRecord& stored);
    // What the bound record read as when the card was read from or written to it.
    const std::optional<CountedRecord>& boundRecord() const { return m_stored; }
    void clearPosition();

    enum class Stored { Saved, Failed, Changed };
    // Writes the record at its position, or appends it on a new card; says
    // which, or why not.
    Stored storeRecord(const QString& path, const CountedRecord& record);
    // Reads the record an arrow leads to into `buffer`; its position, or none
    // when the card stays as it is.
    std::optional<int> readRecord(const QString& path, CountedRecord& buffer, Browse arrow);
    // Reads the record at `position` into `buffer`; false, said, when it cannot.
    bool readRecordAt(const QString& path, CountedRecord& buffer, int position);

    virtual void browse(Browse arrow) = 0;
    // "Esci": closing hands back to the start menu.
    void leave() { close(); }

    StatusLine* m_panInfo = nullptr;

private:
    QLabel* m_lblPosizione = nullptr;
    std::optional<int> m_position;
    // What the bound record read as when the card was read from or written to it.
    std::optional<CountedRecord> m_stored;
    // An append of this card that failed in a way that may have stored it
    // all the same; the card stays unbound, and the next save looks first.
    std::optional<StoredRecord> m_mayBeStored;
};

// A record form on records of one kind: its fields, each shown by one control,
// in record order.
template <class Record> class RecordForm : public RecordFormBase {
public:
    using Texts = RecordTexts<Record>;

    // What stands on the card, saved or not.
    Texts cardTexts() const {
        Texts texts;
        for (size_t f = 0; f < texts.size(); ++f)
            texts[f] = m_fields[f].text();
        return texts;
    }

    // Puts a whole record on the card, bound to its 1-based position.
    void loadCard(const Texts& texts, int position) {
        for (size_t f = 0; f < texts.size(); ++f)
            m_fields[f].setText(trimText(texts[f]));
        Record stored;
        writeTexts(stored, texts);
        bindCard(position, stored);
        markCardUnchanged();
    }

    // Whether the card holds edits not saved: anything other than what it
    // was loaded, saved or prepared with.
    bool cardChanged() const { return cardTexts() != m_unchanged; }

protected:
    using RecordFormBase::RecordFormBase;

    void bindField(int field, const FieldView& view) { m_fields[size_t(field)] = view; }
    // What the card holds now is what it was prepared with.
    void markCardUnchanged() { m_unchanged = cardTexts(); }
    const FieldView& field(int f) const { return m_fields[size_t(f)]; }

    virtual QString recordFile() const = 0;
    virtual std::optional<FieldFailure> checkCard(const Texts& texts) const = 0;

    void saveCard() {
        const Texts texts = cardTexts();
        if (const auto failure = checkCard(texts)) {
            m_services.messages->show(this, failure->message);
            if (failure->focus)
                m_fields[size_t(*failure->focus)].focusTarget()->setFocus();
            return;
        }
        Record record;
        writeTexts(record, texts);
        const Stored stored = storeRecord(recordFile(), record);
        if (stored == Stored::Saved)
            markCardUnchanged();
        if (stored == Stored::Changed &&
            m_services.messages->ask(this, kRecordChanged) == Answer::Yes) {
            const int at = *position();
            Record now;
            if (readRecordAt(recordFile(), now, at))
                loadCard(recordTexts<Record>(now.bytes()), at);
        }
    }

    void browse(Browse arrow) override {
        Record record;
        if (const auto at = readRecord(recordFile(), record, arrow))
            loadCard(recordTexts<Record>(record.bytes()), *at);
    }

private:
    std::array<FieldView, Record::FieldCount> m_fields{};
    Texts m_unchanged{};
};

} // namespace quarvenda
