#include "LineList.h"

#include "Cp1252.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <thread>

namespace quarvenda {

namespace {

// The place of each byte in list order, from 1: the letters a to z take the
// places of A to Z, every other byte the place of the character it stands
// for by its code, so "€" (0x80, code 0x20AC) comes after "È" (0xC8). 0 is
// left for "past the end", which comes before everything.
const std::array<quint8, 256>& sortRanks() {
    static const std::array<quint8, 256> ranks = [] {
        std::array<char16_t, 256> key{};
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            QChar c;
            fromCp1252(QByteArrayView(&byte, 1), &c);
            const char16_t u = c.unicode();
            key[size_t(b)] = u >= u'a' && u <= u'z' ? char16_t(u - 32) : u;
        }
        std::array<char16_t, 256> sorted = key;
        std::sort(sorted.begin(), sorted.end());
        const auto last = std::unique(sorted.begin(), sorted.end());
        std::array<quint8, 256> r{};
        for (int b = 0; b < 256; ++b)
            r[size_t(b)] = quint8(
                1 + (std::lower_bound(sorted.begin(), last, key[size_t(b)]) - sorted.begin()));
        return r;
    }();
    return ranks;
}

int compareBytes(QByteArrayView a, QByteArrayView b, const std::array<quint8, 256>& ranks) {
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    // Lines of one visitor share long runs of equal bytes: skip them eight at a time.
    for (; i + 8 <= n; i += 8) {
        quint64 x, y;
        std::memcpy(&x, a.data() + i, 8);
        std::memcpy(&y, b.data() + i, 8);
        if (x != y)
            break;
    }
    for (; i < n; ++i) {
        const quint8 ra = ranks[static_cast<unsigned char>(a[i])];
        const quint8 rb = ranks[static_cast<unsigned char>(b[i])];
        if (ra != rb)
            return ra < rb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : (a.size() > b.size() ? 1 : 0);
}

// Starts `work` on a thread of its own; when no thread can be had, the
// work is done here and now, and the list is sorted all the same.
template <typename Work> std::optional<std::thread> alongside(const Work& work) {
    try {
        return std::thread(work);
    } catch (const std::system_error&) {
        work();
        return std::nullopt;
    }
}

} // namespace

LineList::LineList(const QStringList& texts) {
    m_spans.reserve(size_t(texts.size()));
    for (const QString& text : texts)
        append(text);
}

QString LineList::at(qsizetype i) const {
    return fromCp1252(bytes(i));
}

QStringList LineList::toStringList() const {
    QStringList texts;
    texts.reserve(size());
    for (qsizetype i = 0; i < size(); ++i)
        texts.append(at(i));
    return texts;
}

namespace {
// Small enough that a block just mapped (and zeroed) is still in the core's
// cache when its lines are written: 1 MB blocks cost a fifth more to fill.
constexpr qsizetype kBlockBytes = qsizetype(1) << 18;
// Below this many lines a second thread costs more than it saves.
constexpr size_t kSortAlone = 20000;
// How many characters of a line its sort key holds.
constexpr int kKeyChars = 24;

// The whole pages of [from, to), which madvise may act on.
void wholePages(char* from, char* to, int advice) {
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr first = (quintptr(from) + page - 1) & ~(page - 1);
    const quintptr last = quintptr(to) & ~(page - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, advice);
}

// A new array is filled at once: its pages are mapped in one call rather
// than one fault each, which costs much more on a virtual machine.
template <typename T> void prefault(T* first, size_t count) {
#ifdef MADV_POPULATE_WRITE
    wholePages(reinterpret_cast<char*>(first), reinterpret_cast<char*>(first + count),
               MADV_POPULATE_WRITE);
#else
    Q_UNUSED(first);
    Q_UNUSED(count);
#endif
}
} // namespace

char* LineList::room(qsizetype bytes) {
    m_sorted = false;
    if (m_blocks.empty() || m_used + bytes > m_blocks.back().size()) {
        m_blocks.emplace_back(std::max(kBlockBytes, bytes), Qt::Uninitialized);
        m_used = 0;
        prefault(m_blocks.back().data(), size_t(m_blocks.back().size()));
    }
    return m_blocks.back().data() + m_used;
}

void LineList::append(QByteArrayView line) {
    appendWritten(line.size(), [&](char* out) {
        std::copy(line.begin(), line.end(), out);
        return line.size();
    });
}

void LineList::append(LineList&& tail) {
    // The rest of the last block is never written now: its pages go back.
    if (!m_blocks.empty() && !tail.m_blocks.empty() && m_blocks.back().isDetached())
        wholePages(m_blocks.back().data() + m_used, m_blocks.back().data() + m_blocks.back().size(),
                   MADV_DONTNEED);
    const int shift = int(m_blocks.size());
    m_spans.reserve(m_spans.size() + tail.m_spans.size());
    for (const Span& span : tail.m_spans)
        m_spans.push_back({span.block + shift, span.offset, span.size});
    std::move(tail.m_blocks.begin(), tail.m_blocks.end(), std::back_inserter(m_blocks));
    if (!tail.m_blocks.empty())
        m_used = tail.m_used;
    m_sorted = m_sorted && tail.isEmpty();
    tail = LineList();
}

void LineList::append(const QString& text) {
    append(QByteArrayView(toCp1252(text)));
}

void LineList::sort() {
    // The places of the first 24 characters, packed in three numbers kept
    // beside the line, settle most comparisons without reaching the bytes.
    // The bytes stay where they are: only the spans move.
    const std::array<quint8, 256>& ranks = sortRanks();
    struct Keyed {
        std::array<quint64, 3> prefix;
        const char* data;
        int size;
        int index;
    };
    const size_t n = m_spans.size();
    // Left unfilled until the threads that sort them fill them, but mapped
    // now: a fresh array faulted in page by page by two threads at once
    // cost more than sorting it.
    const std::unique_ptr<Keyed[]> keyed(new Keyed[n]);
    prefault(keyed.get(), n);
    const auto keyAll = [&](size_t from, size_t to) {
        for (size_t i = from; i < to; ++i) {
            const QByteArrayView line = bytes(qsizetype(i));
            Keyed& k = keyed[i];
            k.data = line.data();
            k.size = int(line.size());
            k.index = int(i);
            const auto* text = reinterpret_cast<const unsigned char*>(line.data());
            if (line.size() >= kKeyChars) {
                for (int part = 0; part < 3; ++part) {
                    quint64 packed = 0;
                    for (int c = part * 8; c < part * 8 + 8; ++c)
                        packed = (packed << 8) | ranks[text[c]];
                    k.prefix[part] = packed;
                }
                continue;
            }
            for (int part = 0; part < 3; ++part) {
                quint64 packed = 0;
                for (qsizetype c = part * 8; c < part * 8 + 8; ++c)
                    packed = (packed << 8) | (c < line.size() ? ranks[text[c]] : 0);
                k.prefix[part] = packed;
            }
        }
    };
    // The index settles ties, so no two lines compare equal and any sort is stable.
    const auto before = [&](const Keyed& a, const Keyed& b) {
        for (int part = 0; part < 3; ++part)
            if (a.prefix[part] != b.prefix[part])
                return a.prefix[part] < b.prefix[part];
        // Equal places so far: the first kKeyChars characters need no second look.
        const int skip = std::min({a.size, b.size, kKeyChars});
        const int order = compareBytes(QByteArrayView(a.data + skip, a.size - skip),
                                       QByteArrayView(b.data + skip, b.size - skip), ranks);
        return order != 0 ? order < 0 : a.index < b.index;
    };
    const auto sortPart = [&](size_t from, size_t to) {
        keyAll(from, to);
        std::sort(keyed.get() + from, keyed.get() + to, before);
    };
    std::vector<Span> sorted;
    sorted.reserve(n);
    prefault(sorted.data(), n);
    sorted.resize(n);
    if (n < kSortAlone) {
        sortPart(0, n);
        for (size_t i = 0; i < n; ++i)
            sorted[i] = m_spans[size_t(keyed[i].index)];
        m_spans = std::move(sorted);
        m_sorted = true;
        return;
    }
    // A long list: each half keyed and sorted on its own core, then merged
    // on both: one thread takes the smallest lines from the front, the other
    // the largest from the back, until each has placed half of them.
    const size_t middle = n / 2;
    std::optional<std::thread> firstHalf = alongside([&] { sortPart(0, middle); });
    sortPart(middle, n);
    if (firstHalf)
        firstHalf->join();
    const auto fromFront = [&] {
        size_t a = 0, b = middle;
        for (size_t out = 0; out < middle; ++out) {
            const bool fromA = b == n || (a != middle && before(keyed[a], keyed[b]));
            sorted[out] = m_spans[size_t(keyed[fromA ? a++ : b++].index)];
        }
    };
    std::optional<std::thread> front = alongside(fromFront);
    size_t a = middle, b = n; // one past the next from each half
    for (size_t out = n; out > middle; --out) {
        const bool fromA = b == middle || (a != 0 && before(keyed[b - 1], keyed[a - 1]));
        sorted[out - 1] = m_spans[size_t(keyed[fromA ? --a : --b].index)];
    }
    if (front)
        front->join();
    m_spans = std::move(sorted);
    m_sorted = true;
}

} // namespace quarvenda
