#include "LineList.h"

#include "Cp1252.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstring>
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
constexpr qsizetype kBlockBytes = qsizetype(1) << 20;
// Below this many lines a second thread costs more than it saves.
constexpr size_t kSortAlone = 20000;

// A new block is filled at once: its pages are mapped in one call rather
// than one fault each, which costs much more on a virtual machine.
void prefault(QByteArray& block) {
#ifdef MADV_POPULATE_WRITE
    const auto page = quintptr(sysconf(_SC_PAGESIZE));
    const quintptr from = (quintptr(block.data()) + page - 1) & ~(page - 1);
    const quintptr to = (quintptr(block.data()) + quintptr(block.size())) & ~(page - 1);
    if (to > from)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
#else
    Q_UNUSED(block);
#endif
}
} // namespace

char* LineList::room(qsizetype bytes) {
    if (m_blocks.empty() || m_used + bytes > m_blocks.back().size()) {
        m_blocks.emplace_back(std::max(kBlockBytes, bytes), Qt::Uninitialized);
        m_used = 0;
        prefault(m_blocks.back());
    }
    return m_blocks.back().data() + m_used;
}

void LineList::append(QByteArrayView line) {
    appendWritten(line.size(), [&](char* out) {
        std::copy(line.begin(), line.end(), out);
        return line.size();
    });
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
    std::vector<Keyed> keyed(m_spans.size());
    for (size_t i = 0; i < m_spans.size(); ++i) {
        const QByteArrayView line = bytes(qsizetype(i));
        Keyed& k = keyed[i];
        k.data = line.data();
        k.size = int(line.size());
        k.index = int(i);
        for (int part = 0; part < 3; ++part) {
            quint64 packed = 0;
            for (qsizetype c = part * 8; c < part * 8 + 8; ++c)
                packed = (packed << 8) |
                         (c < line.size() ? ranks[static_cast<unsigned char>(line[c])] : 0);
            k.prefix[part] = packed;
        }
    }
    // The index settles ties, so no two lines compare equal and any sort is stable.
    const auto before = [&](const Keyed& a, const Keyed& b) {
        for (int part = 0; part < 3; ++part)
            if (a.prefix[part] != b.prefix[part])
                return a.prefix[part] < b.prefix[part];
        const int order =
            compareBytes(QByteArrayView(a.data, a.size), QByteArrayView(b.data, b.size), ranks);
        return order != 0 ? order < 0 : a.index < b.index;
    };
    std::vector<Span> sorted(m_spans.size());
    if (keyed.size() < kSortAlone) {
        std::sort(keyed.begin(), keyed.end(), before);
        for (size_t i = 0; i < keyed.size(); ++i)
            sorted[i] = m_spans[size_t(keyed[i].index)];
    } else {
        // A long list: each half sorted on its own core, then merged.
        const auto middle = keyed.begin() + std::ptrdiff_t(keyed.size() / 2);
        std::thread firstHalf([&] { std::sort(keyed.begin(), middle, before); });
        std::sort(middle, keyed.end(), before);
        firstHalf.join();
        auto a = keyed.begin();
        auto b = middle;
        for (Span& place : sorted) {
            const bool fromA = b == keyed.end() || (a != middle && !before(*b, *a));
            place = m_spans[size_t((fromA ? a++ : b++)->index)];
        }
    }
    m_spans = std::move(sorted);
}

} // namespace quarvenda
