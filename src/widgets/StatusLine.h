#pragma once

#include <QHash>
#include <QLabel>
#include <QSet>

namespace quarvenda {

// The status line `panInfo`: hovering a control that has a hover text writes
// it; moving over the window's background empties it; any other control
// leaves it as it was.
class StatusLine : public QLabel {
    Q_OBJECT
public:
    StatusLine(const QString& initialText, QWidget* parent);

    void addHover(QWidget* control, const QString& text);
    void addBackground(QWidget* background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QHash<QObject*, QString> m_hovers;
    QSet<QObject*> m_backgrounds;
};

} // namespace quarvenda
