/*
 * Packs bytes into a deflate stream and unpacks them again with zlib. Packing reserves the largest
 * possible output and finishes in one call; unpacking cannot know the size beforehand and gathers
 * it piece by piece.
 */
#include "Deflated.h"

#include <zlib.h>

namespace quarvenda::test {

// Deflated as a library does it: the level is the caller's to choose.
QByteArray deflated(const QByteArray& text, int level) {
    z_stream stream{};
    // Negative window bits leave out the zlib header and checksum; inflated() has to pass them
    // negative too.
    if (deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(qsizetype(deflateBound(&stream, uLong(text.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.constData()));
    stream.avail_in = uInt(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int ended = deflate(&stream, Z_FINISH);
    out.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);
    return ended == Z_STREAM_END ? out : QByteArray();
}

QByteArray inflated(const QByteArray& deflated) {
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return {};
    QByteArray out;
    char buffer[65536];
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(deflated.constData()));
    stream.avail_in = uInt(deflated.size());
    int state = Z_OK;
    // Ends on anything but Z_OK: a stream cut short gives Z_BUF_ERROR once no progress is
    // possible, and the result is then empty.
    while (state == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        state = inflate(&stream, Z_NO_FLUSH);
        out.append(buffer, qsizetype(sizeof buffer - stream.avail_out));
    }
    inflateEnd(&stream);
    return state == Z_STREAM_END ? out : QByteArray();
}

} // namespace quarvenda::test
