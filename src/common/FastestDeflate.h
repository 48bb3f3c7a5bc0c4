#pragma once

namespace quarvenda {

// While one lives, the deflate streams that code begins on this thread
// (zlib's deflateInit2_, called by a library that offers no level of its
// own) compress at zlib's fastest level: the workbook's sheet, megabytes of
// repeated markup, is written in a third of the time for a third more bytes.
// Any other thread, and this one before and after, keeps the caller's level.
class FastestDeflate {
public:
    FastestDeflate();
    ~FastestDeflate();
    FastestDeflate(const FastestDeflate&) = delete;
    FastestDeflate& operator=(const FastestDeflate&) = delete;
};

} // namespace quarvenda
