/*
 * Loads the start menu's help and puts the given password wherever a paragraph holds the mark
 * %PASSWORD%.
 */
#include "OverviewHelp.h"

namespace quarvenda {

HelpTopic overviewHelp(const QString& initialPassword) {
    HelpTopic topic = helpTopic(QStringLiteral(":/help/panoramica.txt"), QString());
    for (QString& paragraph : topic.paragraphs)
        paragraph.replace(QStringLiteral("%PASSWORD%"), initialPassword);
    return topic;
}

} // namespace quarvenda
