#include "VisitorChoice.h"

#include "common/Text.h"

namespace quarvenda {

namespace {
constexpr std::pair<VisitorChoice, const char*> kWords[] = {
    {VisitorChoice::Clienti, "clienti"},
    {VisitorChoice::Visitatore, "visitatore"},
    {VisitorChoice::OperatoreEnt, "operatore_ent"},
    {VisitorChoice::OperatoreUsc, "operatore_usc"},
};
} // namespace

QString markerWord(VisitorChoice choice) {
    for (const auto& [c, word] : kWords)
        if (c == choice)
            return QString::fromLatin1(word);
    return {};
}

std::optional<VisitorChoice> visitorChoice(const QString& marker) {
    const QString word = trimText(marker);
    for (const auto& [c, w] : kWords)
        if (word == QLatin1String(w))
            return c;
    return std::nullopt;
}

} // namespace quarvenda
