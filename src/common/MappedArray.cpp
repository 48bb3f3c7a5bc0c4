#include "MappedArray.h"

#include <mutex>
#include <new>
#include <vector>

#include <sys/mman.h>
#include <unistd.h>

namespace quarvenda {

namespace {

// Pages given back by a big buffer, kept for the next: a grid filled again
// finds them ready, never faulted in or cleared anew.
class KeptPages {
public:
    void* take(std::size_t bytes) {
        const std::lock_guard lock(m_mutex);
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            // Not much larger than asked: a small buffer never holds a big one.
            if (it->bytes >= bytes && it->bytes / 2 <= bytes) {
                void* pages = it->pages;
                if (it->bytes > bytes)
                    ::munmap(static_cast<char*>(pages) + bytes, it->bytes - bytes);
                m_total -= it->bytes;
                m_kept.erase(it);
                return pages;
            }
        }
        return nullptr;
    }
    bool keep(void* pages, std::size_t bytes) {
        if (bytes < kSmallest)
            return false;
        const std::lock_guard lock(m_mutex);
        while (!m_kept.empty() && m_total + bytes > kMost) {
            ::munmap(m_kept.front().pages, m_kept.front().bytes);
            m_total -= m_kept.front().bytes;
            m_kept.erase(m_kept.begin());
        }
        if (m_total + bytes > kMost)
            return false;
        m_kept.push_back({pages, bytes});
        m_total += bytes;
        return true;
    }

    void drop() {
        const std::lock_guard lock(m_mutex);
        for (const Pages& kept : m_kept)
            ::munmap(kept.pages, kept.bytes);
        m_kept.clear();
        m_total = 0;
    }

private:
    static constexpr std::size_t kSmallest = std::size_t(1) << 20;
    static constexpr std::size_t kMost = std::size_t(32) << 20;
    struct Pages {
        void* pages;
        std::size_t bytes;
    };
    std::mutex m_mutex;
    std::vector<Pages> m_kept; // oldest first
    std::size_t m_total = 0;
};

KeptPages& keptPages() {
    // Never destroyed: a buffer may be given back while the program ends.
    static auto* kept = new KeptPages;
    return *kept;
}

} // namespace

// Sizes in whole pages throughout, so that a kept mapping's tail cut off
// and a size given back always match what the system mapped.
void* mapPages(std::size_t bytes, PagesAtOnce atOnce) {
    bytes = pageRounded(bytes);
    if (void* kept = keptPages().take(bytes))
        return kept;
    const int populate = atOnce == PagesAtOnce::All ? MAP_POPULATE : 0;
    void* pages = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    return pages;
}

void* remapPages(void* pages, std::size_t bytes, std::size_t newBytes) {
    void* moved = ::mremap(pages, bytes, newBytes, MREMAP_MAYMOVE);
    if (moved == MAP_FAILED)
        throw std::bad_alloc();
    return moved;
}

void unmapPages(void* pages, std::size_t bytes) {
    bytes = pageRounded(bytes);
    if (!keptPages().keep(pages, bytes))
        ::munmap(pages, bytes);
}

void dropKeptPages() {
    keptPages().drop();
}

std::size_t pageRounded(std::size_t bytes) {
    static const std::size_t page = std::size_t(::sysconf(_SC_PAGESIZE));
    return std::max<std::size_t>(page, (bytes + page - 1) / page * page);
}

} // namespace quarvenda
