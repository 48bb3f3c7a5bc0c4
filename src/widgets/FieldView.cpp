#include "FieldView.h"

#include <QLabel>
#include <QLineEdit>

namespace quarvenda {

FieldView::FieldView(QLineEdit* edit, QWidget* focus) : m_edit(edit), m_focus(focus) {}

FieldView::FieldView(QLabel* label) : m_label(label) {}

QString FieldView::text() const {
    return m_edit ? m_edit->text() : m_label->text();
}

void FieldView::setText(const QString& text) {
    if (m_label) {
        m_label->setText(text);
        return;
    }
    m_edit->setText(text);
    m_edit->setCursorPosition(0);
}

} // namespace quarvenda
