#pragma once

#include "Page.h"

namespace quarvenda {

// A QR code of `text` (error correction M) drawn as filled squares, so a PDF
// keeps it sharp at any size: `mm` is its place without the quiet zone,
// which the caller leaves blank around it. An empty drawing for a text no
// QR code holds.
PageDrawing qrDrawing(const QString& name, const QString& text, const QRectF& mm);

} // namespace quarvenda
