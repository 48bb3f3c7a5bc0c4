#include "FormKit.h"

#include "Palette.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace quarvenda {

QFont verdanaBold(int points) {
    QFont f(QStringLiteral("Verdana"), points);
    f.setBold(true);
    return f;
}

QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                 const QFont& font, Qt::Alignment align) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setFont(font);
    label->setAlignment(align);
    return label;
}

QLineEdit* addEdit(QWidget* parent, const QString& name, int maxLength, const QRect& place,
                   const QFont& font) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setMaxLength(maxLength);
    edit->setGeometry(place);
    edit->setFont(font);
    return edit;
}

QPushButton* addButton(QWidget* parent, const QString& name, const QString& text,
                       const QRect& place) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(place);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* addHiddenLabel(QWidget* parent, const QString& name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->hide();
    return label;
}

QWidget* addSection(QWidget* parent, const QString& name, const QString& header,
                    const QRect& place) {
    auto* section = new QLabel(parent);
    section->setObjectName(name);
    section->setGeometry(place);
    palette::setRoundedBackground(section, Qt::white, 8, palette::kBorder);
    auto* title = new QLabel(header, section);
    title->setObjectName(name + QStringLiteral("Titolo"));
    title->setGeometry(12, 6, place.width() - 24, 22);
    title->setFont(verdanaBold(10));
    palette::setTextColor(title, palette::kNavy);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    return section;
}

} // namespace quarvenda
