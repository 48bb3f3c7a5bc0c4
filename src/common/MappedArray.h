#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

namespace quarvenda {

// Anonymous pages of the program's own: a big buffer then costs the same
// whatever the allocator's thresholds, which earlier allocations move. The
// pages of a big buffer given back (1 MiB and more) are kept for the next
// one of about its size, which finds them ready: at most 32 MiB of them, the
// oldest given back first. Throws std::bad_alloc.
enum class PagesAtOnce { All, AsWritten };
void* mapPages(std::size_t bytes, PagesAtOnce atOnce);
void* remapPages(void* pages, std::size_t bytes, std::size_t newBytes);
void unmapPages(void* pages, std::size_t bytes);
// Gives every page kept back to the system.
void dropKeptPages();
// Whole pages holding at least that many bytes.
std::size_t pageRounded(std::size_t bytes);

// A growing array of plain values on such pages.
template <class T> class MappedArray {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    MappedArray() = default;
    ~MappedArray() { release(); }
    MappedArray(const MappedArray& other) {
        reserve(other.m_size);
        if (other.m_size)
            std::memcpy(m_data, other.m_data, other.m_size * sizeof(T));
        m_size = other.m_size;
    }
    MappedArray(MappedArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
          m_capacity(std::exchange(other.m_capacity, 0)) {}
    MappedArray& operator=(MappedArray other) noexcept {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        std::swap(m_capacity, other.m_capacity);
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    const T* data() const { return m_data; }
    const T& operator[](std::size_t i) const { return m_data[i]; }
    const T& back() const { return m_data[m_size - 1]; }

    // Room for that many values in all, made once.
    void reserve(std::size_t count) {
        if (count <= m_capacity)
            return;
        const std::size_t bytes = pageRounded(count * sizeof(T));
        m_data = static_cast<T*>(m_data ? remapPages(m_data, m_capacity * sizeof(T), bytes)
                                        : mapPages(bytes, PagesAtOnce::AsWritten));
        m_capacity = bytes / sizeof(T);
    }
    void push_back(const T& value) { *grow(1) = value; }
    // `count` more values at the end, to be written there.
    T* grow(std::size_t count) {
        if (m_size + count > m_capacity)
            reserve(std::max(m_size + count, 2 * m_capacity));
        T* at = m_data + m_size;
        m_size += count;
        return at;
    }

private:
    void release() {
        if (m_data)
            unmapPages(m_data, m_capacity * sizeof(T));
    }

    T* m_data = nullptr;
    std::size_t m_size = 0;
    std::size_t m_capacity = 0;
};

} // namespace quarvenda
