#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

namespace quarvenda {

// Where one field of a record is held: an edit (alone or inside an editable
// list), or a text the window keeps and a hidden label only shows.
class FieldView {
public:
    FieldView() = default;
    // `focus` is what takes the focus for the edit: itself, or its list.
    FieldView(QLineEdit* edit, QWidget* focus);
    FieldView(QString* kept, QLabel* shown);

    QString text() const;
    // The whole text, whatever the edit lets an operator type, shown from its beginning.
    void setText(const QString& text) const;
    QWidget* focusTarget() const { return m_focus; }

private:
    QLineEdit* m_edit = nullptr;
    QString* m_kept = nullptr;
    QLabel* m_shown = nullptr;
    QWidget* m_focus = nullptr;
};

} // namespace quarvenda
