/*
 * Colours widgets in two ways: text through the palette, a rounded box through a style sheet. The
 * box turns its colours into text with the same helper that other style sheets can use.
 */
#include "Palette.h"

#include <QWidget>

namespace quarvenda::palette {

// Alpha is lost here: Qt::transparent would come out as "#000000".
QString css(const QColor& color) {
    return color.name(QColor::HexRgb);
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, color);
    p.setColor(QPalette::Text, color);
    widget->setPalette(p);
}

void setRoundedBackground(QWidget* widget, const QColor& color, int radius, const QColor& border) {
    // Alpha is tested first because css() cannot express a transparent border.
    const QString frame = border.alpha() > 0
                              ? QStringLiteral("border: 1px solid %1;").arg(css(border))
                              : QStringLiteral("border: none;");
    widget->setStyleSheet(QStringLiteral("%1#%2 { background: %3; %4 border-radius: %5px; }")
                              .arg(QString::fromLatin1(widget->metaObject()->className()),
                                   widget->objectName(), css(color), frame)
                              .arg(radius));
}

} // namespace quarvenda::palette
