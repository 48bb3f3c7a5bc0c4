/*
 * Ties a record form's card to one record of a file and carries out its saves and reads. The tie
 * is held in the bound position, the content last known to stand there, and an append that may
 * have landed in spite of an error; bindCard and clearPosition change the three together.
 * storeRecord passes them to saveRecord, while readRecord starts from the position and leaves
 * binding the new card to its caller. The status line must be added before the browse arrows, and
 * the position label before a card is bound or cleared, since those members are used without a
 * test for null.
 */
#include "RecordForm.h"

#include "FormKit.h"
#include "Palette.h"
#include "PictureButton.h"
#include "StatusLine.h"
#include "WindowsLog.h"
#include "common/Log.h"
#include "common/RecordFile.h"

#include <QLabel>

namespace quarvenda {

RecordFormBase::RecordFormBase(const QString& name, const QString& caption,
                               const Services& services, Router& router)
    : ResidentWindow(name, caption, services, router) {}

StatusLine* RecordFormBase::addStatusLine(const QString& initialText) {
    m_panInfo = new StatusLine(initialText, panel());
    m_panInfo->setGeometry(0, kPanelSize.height() - 30, kPanelSize.width(), 30);
    m_panInfo->addBackground(this);
    m_panInfo->addBackground(panel());
    return m_panInfo;
}

QLabel* RecordFormBase::addPositionLabel(const QRect& place, int points) {
    m_lblPosizione = addLabel(panel(), QStringLiteral("lblPosizione"), QString(), place,
                              verdanaBold(points), Qt::AlignCenter);
    palette::setRoundedBackground(m_lblPosizione, Qt::white, 6, palette::kBorder);
    return m_lblPosizione;
}

void RecordFormBase::addBrowseArrows(const std::array<QRect, 4>& places) {
    struct Arrow {
        const char* name;
        const char* picture;
        const char* hover;
        Browse arrow;
    };
    static constexpr Arrow kArrows[] = {
        {"cmdPrimo", ":/pictures/nav_first.svg", "Visualizza la prima scheda in archivio.",
         Browse::First},
        {"cmdIndietro", ":/pictures/nav_prev.svg", "Visualizza la scheda precedente in archivio.",
         Browse::Previous},
        {"cmdAvanti", ":/pictures/nav_next.svg", "Visualizza la scheda successiva in archivio.",
         Browse::Next},
        {"cmdUltimo", ":/pictures/nav_last.svg", "Visualizza l'ultima scheda in archivio.",
         Browse::Last},
    };
    // Places and kArrows are paired by index, so the callers' rectangles must come in the table's
    // order: first, previous, next, last.
    for (size_t i = 0; i < places.size(); ++i) {
        const Arrow& a = kArrows[i];
        auto* button =
            new PictureButton(QString::fromLatin1(a.name), QString::fromLatin1(a.picture), panel());
        button->setGeometry(places[i]);
        m_panInfo->addHover(button, QString::fromUtf8(a.hover));
        // The arrow is copied into the handler. browse is virtual, so a click reaches the version
        // of the concrete form.
        connect(button, &PictureButton::clicked, this, [this, arrow = a.arrow] { browse(arrow); });
    }
}

void RecordFormBase::bindCard(int position, const CountedRecord& stored) {
    m_position = position;
    m_stored = stored;
    // A bound card has a known place, so an earlier append of uncertain outcome no longer matters
    // to the next save.
    m_mayBeStored.reset();
    m_lblPosizione->setText(QString::number(position));
}

void RecordFormBase::clearPosition() {
    // The three are dropped together: a content without its position, or an old uncertain append,
    // would mislead the next storeRecord.
    m_position.reset();
    m_stored.reset();
    m_mayBeStored.reset();
    m_lblPosizione->clear();
}

RecordFormBase::Stored RecordFormBase::storeRecord(const QString& path,
                                                   const CountedRecord& record) {
    // Taken before the save, because bindCard fills both members: afterwards a first save could
    // not be told from an overwrite when the closing message is chosen.
    std::optional<StoredRecord> bound;
    if (m_position && m_stored)
        bound = StoredRecord{*m_position, *m_stored};
    try {
        // bindCard runs only when saveRecord returns. If it throws, position and stored content
        // stay as they were, so a second try aims at the same record.
        bindCard(saveRecord(path, record, bound, *m_services.disk, {}, m_mayBeStored), record);
    } catch (const IoError& failure) {
        qCWarning(windowsLog).noquote() << "save failed:" << failureDetail(failure);
        if (failure.kind() == IoError::Changed)
            return Stored::Changed; // the question says it and offers the stored card
        // Not bound to where it may stand: another desk may have saved there
        // meanwhile. The next save looks whether this one landed.
        if (failure.kind() == IoError::MayBeStored && failure.position())
            m_mayBeStored = StoredRecord{*failure.position(), record};
        // Reached by every failure but Changed, an append that may be stored included. The card
        // keeps its texts, since nothing here touches the fields.
        m_services.messages->typed(
            this, MessageKind::Error,
            namingDataFolder(saveFailureText(failure), m_services.folder.path()));
        return Stored::Failed;
    }
    // Said only once the record is on the disk.
    m_services.messages->typed(this, MessageKind::Information,
                               bound ? kRecordUpdated : kRecordInserted);
    return Stored::Saved;
}

bool RecordFormBase::readRecordAt(const QString& path, CountedRecord& buffer, int position) {
    try {
        RecordFile file(path, buffer.layout().size(), *m_services.disk, RecordFile::ReadOnly);
        // Positions count from 1 and the file's records from 0, so position 1 is read at 0.
        file.seek(position - 1);
        file.read(buffer);
        file.close();
        return true;
    } catch (const IoError& failure) {
        qCWarning(windowsLog).noquote() << "record not read:" << failureDetail(failure);
        m_services.messages->typed(this, MessageKind::Error,
                                   namingDataFolder(kAccessError, m_services.folder.path()));
        return false;
    }
}

std::optional<int> RecordFormBase::readRecord(const QString& path, CountedRecord& buffer,
                                              Browse arrow) {
    try {
        const BrowseStep step = browseFile(path, buffer, arrow, position(), *m_services.disk);
        // Unbinds the card before any message is shown. Its fields are left alone here.
        if (step.clearPosition)
            clearPosition();
        if (step.emptyArchive)
            m_services.messages->typed(this, MessageKind::Information, kEmptyArchive);
        // Empty when there is nothing to load; the caller must then ignore what is in the buffer.
        return step.load;
    } catch (const IoError& failure) {
        qCWarning(windowsLog).noquote() << "browse failed:" << failureDetail(failure);
        m_services.messages->typed(this, MessageKind::Error,
                                   namingDataFolder(kAccessError, m_services.folder.path()));
        return std::nullopt;
    }
}

} // namespace quarvenda
