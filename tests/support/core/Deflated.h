#pragma once

#include <QByteArray>

namespace quarvenda::test {

// Raw deflate streams, as a zip holds its entries; empty when zlib refuses.
QByteArray deflated(const QByteArray& text, int level);
QByteArray inflated(const QByteArray& deflated);

} // namespace quarvenda::test
