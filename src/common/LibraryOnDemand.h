#pragma once

#include <atomic>
#include <utility>

namespace quarvenda {

// A shared library opened the first time one of its functions is called, so
// that a start that needs none of it does not load it (and what it needs in
// turn): libzip and libxlsxwriter bring OpenSSL's libcrypto with them, a
// twentieth of the way to the first window.
class LibraryOnDemand {
public:
    // `soname` as the build found it ("libzip.so.4"); nothing is opened yet.
    explicit constexpr LibraryOnDemand(const char* soname) : m_soname(soname) {}
    LibraryOnDemand(const LibraryOnDemand&) = delete;
    LibraryOnDemand& operator=(const LibraryOnDemand&) = delete;

    // The function `name`, the library opened once for every thread and kept
    // open until the program ends; throws IoError (Unexpected) naming the
    // library or the function, and what the loader said, when it is missing.
    void* function(const char* name);

private:
    const char* m_soname;
    std::atomic<void*> m_handle{nullptr};
};

// One function of a LibraryOnDemand, called as the function itself. Declared
// in a file's own namespace under the function's C name, it hides the
// header's declaration, so the calls read as they would with the library
// linked.
template <typename Function> class OnDemand {
public:
    constexpr OnDemand(LibraryOnDemand& library, const char* name)
        : m_library(library), m_name(name) {}
    OnDemand(const OnDemand&) = delete;
    OnDemand& operator=(const OnDemand&) = delete;

    template <typename... Arguments> decltype(auto) operator()(Arguments&&... arguments) const {
        Function found = m_found.load(std::memory_order_acquire);
        if (!found) {
            found = reinterpret_cast<Function>(m_library.function(m_name));
            m_found.store(found, std::memory_order_release);
        }
        return found(std::forward<Arguments>(arguments)...);
    }

private:
    LibraryOnDemand& m_library;
    const char* m_name;
    mutable std::atomic<Function> m_found{nullptr};
};

} // namespace quarvenda

// `OnDemand` for the C function `name` of `library`, under that name.
#define QUARVENDA_ON_DEMAND(library, name)                                                         \
    const ::quarvenda::OnDemand<decltype(&::name)> name(library, #name)
