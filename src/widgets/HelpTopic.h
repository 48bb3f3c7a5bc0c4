#pragma once

#include <QStringList>

namespace quarvenda {

// One topic of the help window: its title and its paragraphs, and the area
// of the program it belongs to.
struct HelpTopic {
    QString area;
    QString title;
    QStringList paragraphs;

    // The paragraphs as the help window receives them, an empty line apart.
    QString text() const { return paragraphs.join(QStringLiteral("\r\n\r\n")); }
};

// A topic kept as a text resource: the title on the first line, then the
// paragraphs, one line each, separated by empty lines.
HelpTopic helpTopic(const QString& resource, const QString& area);

} // namespace quarvenda
