#pragma once

#include <QLabel>

namespace quarvenda {

// An underlined link text: orange while the mouse button is held on it,
// dark blue again on release; clicked() only when released over it.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent);
    // Lets a picture beside the link behave as the link itself.
    void follow(QWidget* picture);

signals:
    void clicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setHeld(bool held);
};

} // namespace quarvenda
