#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace quarvenda {

// The control that shows one field of a record: an edit (alone or inside an
// editable list) or a hidden label.
class FieldView {
public:
    FieldView() = default;
    // `focus` is what takes the focus for the edit: itself, or its list.
    FieldView(QLineEdit* edit, QWidget* focus);
    explicit FieldView(QLabel* label);

    QString text() const;
    // The whole text, whatever the edit lets an operator type, shown from its beginning.
    void setText(const QString& text);
    QWidget* focusTarget() const { return m_focus; }

private:
    QLineEdit* m_edit = nullptr;
    QLabel* m_label = nullptr;
    QWidget* m_focus = nullptr;
};

} // namespace quarvenda
