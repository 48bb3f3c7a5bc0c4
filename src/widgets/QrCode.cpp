/*
 * Encodes a text as a QR code and returns a page drawing that paints it as black vector
 * rectangles. The encoding is done once, when the drawing is made; the module grid is then
 * captured by value in the paint function, which scales it to whatever place it is given. A text
 * that cannot be encoded leaves a grid of width 0, and painting then does nothing.
 */
#include "QrCode.h"

#include <QPainter>

#include <qrencode.h>

#include <memory>
#include <vector>

namespace quarvenda {

namespace {
// The dark modules, row after row.
struct Modules {
    int width = 0;
    std::vector<bool> dark;
};

Modules encode(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    // The library allocates the code and wants it back through QRcode_free, which this deleter
    // calls on both ways out. Version 0 lets the library choose the size that fits the text.
    std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString8bit(utf8.constData(), 0, QR_ECLEVEL_M), &QRcode_free);
    Modules modules;
    if (!code)
        return modules;
    modules.width = code->width;
    modules.dark.resize(size_t(code->width) * size_t(code->width));
    // Only the lowest bit of a libqrencode byte tells dark from light; the higher bits describe
    // the module's role and must be masked off.
    for (size_t i = 0; i < modules.dark.size(); ++i)
        modules.dark[i] = code->data[i] & 1;
    return modules;
}
} // namespace

PageDrawing qrDrawing(const QString& name, const QString& text, const QRectF& mm) {
    const Modules modules = encode(text);
    return {name, mm, [modules](QPainter& painter, const QRectF& place) {
                if (modules.width == 0)
                    return;
                // The shorter side decides, so modules stay square: 25 modules in a place of 50 by
                // 40 are 1.6 wide, and the code starts at the top left corner.
                const double side = std::min(place.width(), place.height()) / modules.width;
                painter.save();
                painter.setPen(Qt::NoPen);
                painter.setBrush(Qt::black);
                // One rectangle per run of dark modules in a row: fewer
                // shapes, and no hairline seams between neighbours.
                for (int y = 0; y < modules.width; ++y) {
                    int x = 0;
                    while (x < modules.width) {
                        if (!modules.dark[size_t(y * modules.width + x)]) {
                            ++x;
                            continue;
                        }
                        const int start = x;
                        // Stops on the first light module or at the row's end, so dark, dark,
                        // light, dark gives one rectangle from 0, two wide, and one from 3, one
                        // wide.
                        while (x < modules.width && modules.dark[size_t(y * modules.width + x)])
                            ++x;
                        painter.drawRect(QRectF(place.left() + start * side, place.top() + y * side,
                                                (x - start) * side, side));
                    }
                }
                painter.restore();
            }};
}

} // namespace quarvenda
