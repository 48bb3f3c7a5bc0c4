#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

namespace quarvenda {

// A button shows the hand cursor, is reached with Tab (a click leaves the
// focus where it was), shows the focus with the buttons' frame and is
// pressed with the mouse, Space, Return or Enter; a decoration is only seen.
// Band: a decoration stretched over its whole rectangle, such as a strip
// that runs from one edge of a panel to the other.
enum class PictureKind { Button, Decoration, Band };

// A picture drawn from an SVG resource. Its accessible name is its hover
// text (see StatusLine::addHover) or its caption.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& name, const QString& resource, QWidget* parent,
                  PictureKind kind = PictureKind::Button);

    // A caption drawn under the picture, for the tool buttons of the forms.
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QSvgRenderer m_renderer;
    QString m_caption;
    bool m_clickable;
};

} // namespace quarvenda
