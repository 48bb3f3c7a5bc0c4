#include "FastestDeflate.h"

#include <dlfcn.h>
#include <zlib.h>

namespace {
thread_local int tFastest = 0;
}

// Stands before zlib's own in the program's symbol lookup, so that the
// libraries' calls come here first; the level is the only thing changed.
extern "C" int deflateInit2_(z_streamp stream, int level, int method, int windowBits, int memLevel,
                             int strategy, const char* version, int streamSize) {
    using Init = int (*)(z_streamp, int, int, int, int, int, const char*, int);
    static const auto zlibs = reinterpret_cast<Init>(dlsym(RTLD_NEXT, "deflateInit2_"));
    if (!zlibs)
        return Z_STREAM_ERROR;
    return zlibs(stream, tFastest > 0 ? Z_BEST_SPEED : level, method, windowBits, memLevel,
                 strategy, version, streamSize);
}

namespace quarvenda {

FastestDeflate::FastestDeflate() {
    ++tFastest;
}

FastestDeflate::~FastestDeflate() {
    --tFastest;
}

} // namespace quarvenda
