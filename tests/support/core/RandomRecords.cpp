/*
 * Builds test records as raw bytes, field after field, from a generator started with the given
 * seed. The same layout, count, seed and fixed texts therefore give the same bytes on each run,
 * and a failing case can be repeated.
 */
#include "RandomRecords.h"

namespace quarvenda::test {

QByteArray randomRecords(const RecordLayout& layout, int count, quint32 seed,
                         const std::map<int, QByteArray>& fixed) {
    static const QByteArray kAlphabet =
        QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.,;:-/'()@&?") +
        QByteArray("\xe0\xe8\xe9\xec\xf2\xf9\xc8\x80");
    QRandomGenerator random(seed);
    QByteArray out;
    for (int r = 0; r < count; ++r) {
        for (int f = 0; f < layout.fieldCount(); ++f) {
            const int capacity = layout.capacity(f);
            QByteArray text;
            if (const auto it = fixed.find(f); it != fixed.end()) {
                text = it->second;
            } else {
                // Often the whole capacity: the texts an edit would not let an operator type.
                const int length =
                    random.bounded(3) == 0 ? capacity : int(random.bounded(capacity + 1));
                // Blanks fall only between the first and last characters, so a text of one or two
                // characters has none.
                for (int i = 0; i < length; ++i) {
                    const bool end = i == 0 || i == length - 1;
                    text += !end && random.bounded(6) == 0
                                ? ' '
                                : kAlphabet.at(random.bounded(int(kAlphabet.size())));
                }
            }
            // This must precede the padding, whose length would otherwise be negative; qFatal ends
            // the whole test program.
            if (text.size() > capacity)
                qFatal("a fixed text is longer than its field");
            // With a capacity of 5, "AB" becomes 02 41 42 00 00 00: capacity + 1 bytes whatever
            // the text, which keeps later fields at fixed offsets.
            out += char(text.size());
            out += text;
            out += QByteArray(capacity - text.size(), '\0');
        }
    }
    return out;
}

} // namespace quarvenda::test
