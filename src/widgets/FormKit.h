#pragma once

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quarvenda {

// Small builders shared by the windows, so that each window states only its
// own names, texts and places.
QFont verdanaBold(int points);
QLabel* addLabel(QWidget* parent, const QString& name, const QString& text, const QRect& place,
                 const QFont& font = QFont(),
                 Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
QLineEdit* addEdit(QWidget* parent, const QString& name, int maxLength, const QRect& place,
                   const QFont& font);
QPushButton* addButton(QWidget* parent, const QString& name, const QString& text,
                       const QRect& place);
// A hidden label that carries a word or a path between windows.
QLabel* addHiddenLabel(QWidget* parent, const QString& name, const QString& text = QString());
// A royal blue bar: a window's title band, or a separator line.
QWidget* addBar(QWidget* parent, const QString& name, const QRect& place);
// A rounded white section with a bold header, part of the background.
QWidget* addSection(QWidget* parent, const QString& name, const QString& header,
                    const QRect& place);

} // namespace quarvenda
