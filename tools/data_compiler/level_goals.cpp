/*
 * Checks the goal part of a level description against the level's targets and lists the icon files
 * the detail panel loads for it. A description is a story, a '#', then '#'-ended "colour/state"
 * tokens: the first names the rare particle and the rest name the goals. tokensAfterStory cuts the
 * tokens the same way for findGoalFaults and goalIconFiles. kindsTargetsTake supplies the kinds
 * that findGoalFaults compares the goals with.
 */
#include "data_compiler/level_goals.h"

#include <algorithm>
#include <optional>

#include "data_compiler/particle_names.h"
#include "elements/catalog/goal_icons.h"

namespace quillmere::data {
namespace {

// The level detail panel's goal slots.
constexpr std::size_t maxGoals = 4;
// The tail of the fault text for a token whose colour or state is not known.
constexpr const char* knownNames = "not one of the seven colours \"/\" liquid, gas or solid";

std::string nameOf(ParticleKind kind) {
    return std::string(particleColourName(kind.colour)) + "/" +
           std::string(particleStateName(kind.state));
}

// The kind a "colour/state" token names, by the names the panel's icon files are made of.
std::optional<ParticleKind> kindOf(std::string_view token) {
    // The token splits at its first slash, so "x/gas/y" tries the state "gas/y" and fails; a token
    // with no slash names no kind.
    const std::size_t slash = token.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const auto colour = particleColourByName(token.substr(0, slash));
    const auto state = particleStateByName(token.substr(slash + 1));
    if (!colour || !state) {
        return std::nullopt;
    }
    return ParticleKind{*colour, *state};
}

// The "#"-ended tokens after the story; a fault for a tail that no "#" closes.
std::vector<std::string_view> tokensAfterStory(std::string_view rest,
                                               std::vector<std::string>& faults) {
    std::vector<std::string_view> tokens;
    while (!rest.empty()) {
        // Each token ends at the next '#': "a#b#" gives "a" and "b", while "a#b" gives "a" and a
        // fault for the unclosed "b".
        const std::size_t end = rest.find('#');
        if (end == std::string_view::npos) {
            faults.push_back("ends with \"" + std::string(rest) + "\", which no \"#\" closes");
            break;
        }
        tokens.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    // The panel stops at an empty token and shows nothing after it.
    if (const auto empty = std::find(tokens.begin(), tokens.end(), std::string_view());
        empty != tokens.end()) {
        faults.push_back("has an empty token, where the panel stops reading");
        // Everything from the first empty token on is dropped, as the panel drops it, so "a##b#"
        // leaves only "a" for the later checks.
        tokens.erase(empty, tokens.end());
    }
    return tokens;
}

}  // namespace

// The target kinds go into a set, so several targets of one kind count once.
std::set<ParticleKind> kindsTargetsTake(const LevelFile& level) {
    std::set<ParticleKind> kinds;
    for (const LevelObject& object : level.objects) {
        if (object.type == LevelObjectType::target) {
            kinds.insert({colourMaskOfWord(object.colour), object.state});
        }
    }
    return kinds;
}

std::vector<std::string> findGoalFaults(std::string_view description,
                                        const std::set<ParticleKind>& taken) {
    // With no '#' at all, the only fault returned is this one, and no tokens are read.
    const std::size_t storyEnd = description.find('#');
    if (storyEnd == std::string_view::npos) {
        return {"has no \"#\" after its story, so it names no rare particle and no goals"};
    }
    std::vector<std::string> faults;
    const std::vector<std::string_view> tokens =
        tokensAfterStory(description.substr(storyEnd + 1), faults);
    if (tokens.empty()) {
        faults.push_back("names no rare particle after its story");
        return faults;
    }
    // The first token is the rare particle; it is checked as a name only, never against the
    // targets.
    if (!kindOf(tokens.front())) {
        faults.push_back("names the rare particle \"" + std::string(tokens.front()) + "\", " +
                         knownNames);
    }
    // tokens is not empty here, so size() - 1 cannot underflow; six tokens give five goals, which
    // is over the limit. Each goal is still checked below.
    if (tokens.size() - 1 > maxGoals) {
        faults.push_back("names " + std::to_string(tokens.size() - 1) +
                         " goals; the panel shows four");
    }
    std::set<ParticleKind> named;
    // Each goal fault is chosen in turn: an unknown name, then a repeat of a goal already named,
    // then a kind that no target takes.
    for (auto token = tokens.begin() + 1; token != tokens.end(); ++token) {
        const std::optional<ParticleKind> goal = kindOf(*token);
        if (!goal) {
            faults.push_back("names the goal \"" + std::string(*token) + "\", " + knownNames);
        } else if (!named.insert(*goal).second) {
            faults.push_back("names the goal " + nameOf(*goal) + " twice");
        } else if (!taken.contains(*goal)) {
            faults.push_back("names the goal " + nameOf(*goal) + ", which no target takes");
        }
    }
    // The reverse check: every kind a target takes needs its own goal.
    for (const ParticleKind kind : taken) {
        if (!named.contains(kind)) {
            faults.push_back("names no goal for " + nameOf(kind) + ", which a target takes");
        }
    }
    return faults;
}

// No faults are returned here; those tokensAfterStory adds are dropped. Unknown kinds and tokens
// past the fourth goal add no files.
std::vector<std::string> goalIconFiles(std::string_view description) {
    const std::size_t storyEnd = description.find('#');
    if (storyEnd == std::string_view::npos) {
        return {};
    }
    std::vector<std::string> faults;
    const std::vector<std::string_view> tokens =
        tokensAfterStory(description.substr(storyEnd + 1), faults);
    std::vector<std::string> files;
    // Index 0 is the rare particle and gets one icon; indices 1 to 4 are the goal slots and get a
    // colour icon and then a state icon each.
    for (std::size_t i = 0; i < tokens.size() && i <= maxGoals; ++i) {
        const std::optional<ParticleKind> kind = kindOf(tokens[i]);
        if (!kind) {
            continue;
        }
        const std::string_view state = particleStateName(kind->state);
        const std::string_view colour = particleColourName(kind->colour);
        if (i == 0) {
            files.push_back(goal_icons::rareIcon(state, colour));
        } else {
            files.push_back(goal_icons::goalColourIcon(colour));
            files.push_back(goal_icons::goalStateIcon(state));
        }
    }
    return files;
}

}  // namespace quillmere::data
