#pragma once

#include <QString>

namespace quarvenda {

enum class MessageKind { Warning, Error, Information };

// A typed box has a kind and the buttons OK and Cancel; a plain box only OK.
enum class BoxStyle { Typed, Plain };

struct Message {
    BoxStyle style;
    MessageKind kind;
    QString text;

    static Message typed(MessageKind kind, const QString& text) {
        return {BoxStyle::Typed, kind, text};
    }
    static Message plain(const QString& text) {
        return {BoxStyle::Plain, MessageKind::Information, text};
    }
    bool operator==(const Message&) const = default;
};

} // namespace quarvenda
