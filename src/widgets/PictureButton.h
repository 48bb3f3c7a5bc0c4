#pragma once

#include <QSvgRenderer>
#include <QWidget>

namespace quarvenda {

// A button shows the hand cursor and emits clicked() when the left button is
// released over it; a decoration is only seen.
// Band: a decoration stretched over its whole rectangle, such as a strip
// that runs from one edge of a panel to the other.
enum class PictureKind { Button, Decoration, Band };

// A picture drawn from an SVG resource.
class PictureButton : public QWidget {
    Q_OBJECT
public:
    PictureButton(const QString& name, const QString& resource, QWidget* parent,
                  PictureKind kind = PictureKind::Button);

    // A caption drawn under the picture, for the tool buttons of the forms.
    void setCaption(const QString& caption);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QSvgRenderer m_renderer;
    QString m_caption;
    bool m_clickable;
    bool m_pressed = false;
};

} // namespace quarvenda
