/*
 * Reads and writes one record field through either an edit or a kept string with its label,
 * whichever the constructor set; a default-built view has neither and must not be read or written.
 */
#include "FieldView.h"

#include <QLabel>
#include <QLineEdit>

namespace quarvenda {

FieldView::FieldView(QLineEdit* edit, QWidget* focus) : m_edit(edit), m_focus(focus) {}

FieldView::FieldView(QString* kept, QLabel* shown) : m_kept(kept), m_shown(shown) {}

QString FieldView::text() const {
    return m_edit ? m_edit->text() : *m_kept;
}

void FieldView::setText(const QString& text) const {
    if (m_kept) {
        *m_kept = text;
        m_shown->setText(text);
        return;
    }
    m_edit->setText(text);
    // Setting the text leaves the cursor at its end, which would scroll the start of a long text
    // out of sight.
    m_edit->setCursorPosition(0);
}

} // namespace quarvenda
