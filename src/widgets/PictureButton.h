#pragma once

#include <QAbstractButton>
#include <QSvgRenderer>

namespace quarvenda {

// A picture drawn from an SVG resource that works as a button: it shows the
// hand cursor, is reached with Tab (a click leaves the focus where it was),
// shows the focus with the buttons' frame and is pressed with the mouse,
// Space, Return or Enter. Its accessible name is its hover text (see
// StatusLine::addHover) or its caption. A picture that only decorates is a
// PictureLabel.
class PictureButton : public QAbstractButton {
    Q_OBJECT
public:
    PictureButton(const QString& name, const QString& resource, QWidget* parent);

    // A caption drawn under the picture, for the tool buttons of the forms.
    void setCaption(const QString& caption);

protected:
    void paintEvent(QPaintEvent*) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

private:
    QSvgRenderer m_renderer;
    QString m_caption;
};

} // namespace quarvenda
