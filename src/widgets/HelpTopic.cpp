/*
 * Reads a help topic from a UTF-8 text file; one that can't be opened gives a topic with only its
 * area.
 */
#include "HelpTopic.h"

#include <QFile>

namespace quarvenda {

HelpTopic helpTopic(const QString& resource, const QString& area) {
    QFile file(resource);
    if (!file.open(QIODevice::ReadOnly))
        return {area, {}, {}};
    // Skipping empty parts drops the separators: the lines T, empty, A, empty, B give title T and
    // paragraphs A and B.
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
    HelpTopic topic{area, lines.isEmpty() ? QString() : lines.takeFirst(), {}};
    topic.paragraphs = lines;
    return topic;
}

} // namespace quarvenda
