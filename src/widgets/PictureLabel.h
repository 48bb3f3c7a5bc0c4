#pragma once

#include <QLabel>
#include <QSvgRenderer>

namespace quarvenda {

// A picture that only decorates: drawn from an SVG resource, never focused,
// clicks go to what lies beneath, and a screen reader meets a label, not a
// button.
class PictureLabel : public QLabel {
    Q_OBJECT
public:
    enum Fit {
        KeepShape,
        Stretch, // over the whole rectangle, such as a strip from edge to edge
    };
    PictureLabel(const QString& name, const QString& resource, QWidget* parent,
                 Fit fit = KeepShape);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QSvgRenderer m_renderer;
};

} // namespace quarvenda
