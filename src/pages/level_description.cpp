/*
 * Splits a level description text into its story and its "#"-ended tokens. Each token is split at
 * "/" into two names narrowed to bytes. Colour and state names are mapped to particle values
 * through small tables, with 0 for a name the table lacks.
 */
#include "pages/level_description.h"

#include <utility>

namespace tav::scenes {

namespace {

// Keeps only the low byte of each UTF-16 unit. For example, u"red" becomes "red", and the unit
// 0x0172 becomes 0x72.
std::string narrow(std::u16string_view text) {
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t c : text)
        bytes.push_back(static_cast<char>(c & 0xFF));
    return bytes;
}

// Without a slash the whole token is the colour name and the kind name is empty. With one,
// u"red/gas" gives {"red", "gas"}; only the first slash splits, so the kind keeps any later slash.
DescriptionToken splitToken(std::u16string_view token) {
    const std::size_t slash = token.find(u'/');
    if (slash == std::u16string_view::npos)
        return {narrow(token), {}};
    return {narrow(token.substr(0, slash)), narrow(token.substr(slash + 1))};
}

// Linear search in which the first match wins. Because 0 also means not found, an entry whose
// value is 0 reads the same as an unknown name.
template <std::size_t N>
std::uint8_t valueByName(const std::pair<std::string_view, std::uint8_t> (&table)[N],
                         std::string_view name) {
    for (const auto& [known, value] : table) {
        if (known == name)
            return value;
    }
    return 0;
}

}  // namespace

LevelDescription parseLevelDescription(std::u16string_view text) {
    LevelDescription description;
    // With no "#" the substr takes the whole text as the story and no tokens follow.
    const std::size_t storyEnd = text.find(u'#');
    description.story = text.substr(0, storyEnd);
    if (storyEnd == std::u16string_view::npos)
        return description;

    std::u16string_view rest = text.substr(storyEnd + 1);
    // k counts tokens: 0 is the rare particle and 1 to 4 fill goals[0..3], so at most five tokens
    // are read. For u"Story#red/gas#blue/solid#", rare is {red, gas} and goals[0] is {blue,
    // solid}; the rest is then empty and the loop ends.
    for (std::size_t k = 0; !rest.empty() && k <= description.goals.size(); ++k) {
        const std::size_t end = rest.find(u'#');
        const std::u16string_view token = rest.substr(0, end);
        // An empty token, as in "##", ends the walk and every later token is ignored.
        if (token.empty())
            break;
        if (k == 0) {
            description.rare = splitToken(token);
        } else {
            description.goals[k - 1] = splitToken(token);
        }
        // A last token without a trailing "#" is still taken, and the rest becomes empty.
        rest = end == std::u16string_view::npos ? std::u16string_view{} : rest.substr(end + 1);
    }
    return description;
}

std::uint8_t particleColorByName(std::string_view name) {
    static constexpr std::pair<std::string_view, std::uint8_t> kColors[] = {
        {"red", 1},    {"green", 2}, {"yellow", 3}, {"blue", 4},
        {"purple", 5}, {"cyan", 6},  {"white", 7},
    };
    return valueByName(kColors, name);
}

std::uint8_t particleStateByName(std::string_view name) {
    static constexpr std::pair<std::string_view, std::uint8_t> kStates[] = {
        {"liquid", 0},
        {"gas", 1},
        {"solid", 2},
    };
    return valueByName(kStates, name);
}

RareParticle rareParticleOf(const LevelDescription& description) {
    // No rare token yields state 0 and colour 0, the same values as unknown names.
    if (!description.rare)
        return {};
    return {particleStateByName(description.rare->kindName),
            particleColorByName(description.rare->colorName)};
}

}  // namespace tav::scenes
