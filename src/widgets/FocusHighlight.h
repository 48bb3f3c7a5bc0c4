#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace quarvenda {

// The yellow rectangle behind an edit that has the focus: 4 units larger on
// every side, named after the edit with "eff" in place of "txt".
class HighlightRect : public QWidget {
    Q_OBJECT
public:
    explicit HighlightRect(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

class FocusHighlight : public QObject {
    Q_OBJECT
public:
    // Call once the edit (or editable list) has its final geometry.
    static HighlightRect* attach(QWidget* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    FocusHighlight(QWidget* edit, HighlightRect* rect);
    // The rectangle is the edit's sibling: when their parent goes, it may go
    // first, and the edit still loses its focus afterwards.
    QPointer<HighlightRect> m_rect;
};

} // namespace quarvenda
