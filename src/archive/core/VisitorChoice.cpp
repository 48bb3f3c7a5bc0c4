/*
 * Translates a visitor choice into its marker word by searching a small table.
 */
#include "VisitorChoice.h"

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
    // A value with no entry in kWords gives a null string.
    return {};
}

} // namespace quarvenda
