#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace quarvenda {

class PictureButton;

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

// The title band across the top of a window of ours, `shpTitolo` with the
// title `lblTitolo` in white.
void addTitleBand(QWidget* window, const QString& title, int width);
// The list `lstRisultato` of what a window of ours did, in Courier New.
QListWidget* addResultList(QWidget* window, const QString& accessibleName, const QRect& place);
// The texts of a list, line by line.
QStringList listLines(const QListWidget* list);
// The help button `cmdGuida` at the foot of a window of ours.
PictureButton* addHelpButton(QWidget* window, const QPoint& at);

} // namespace quarvenda
