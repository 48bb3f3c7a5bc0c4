#include "LibraryOnDemand.h"

#include "IoError.h"
#include "Log.h"

#include <dlfcn.h>

namespace quarvenda {

namespace {
IoError notLoaded(const char* what) {
    const char* said = ::dlerror();
    const QString detail = QStringLiteral("%1: %2").arg(
        QString::fromUtf8(what), said ? QString::fromLocal8Bit(said) : QStringLiteral("?"));
    qCWarning(commonLog()).noquote() << "library not loaded:" << detail;
    return IoError(detail, IoError::Unexpected);
}
} // namespace

void* LibraryOnDemand::function(const char* name) {
    void* handle = m_handle.load(std::memory_order_acquire);
    if (!handle) {
        // Two threads may both open it: the loader counts the second and
        // hands back the same library, which is then let go once.
        handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!handle)
            throw notLoaded(m_soname);
        void* expected = nullptr;
        if (!m_handle.compare_exchange_strong(expected, handle, std::memory_order_acq_rel)) {
            ::dlclose(handle);
            handle = expected;
        }
    }
    ::dlerror();
    void* found = ::dlsym(handle, name);
    if (!found)
        throw notLoaded(name);
    return found;
}

} // namespace quarvenda
