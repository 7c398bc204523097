#pragma once

#include <compare>
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data_compiler/level_file.h"

namespace quillmere::data {

// A kind of particle that a target takes or a level description names: a colour value 1..7 and
// a state 0..2.
struct ParticleKind {
    std::uint8_t colour = 0;
    std::uint8_t state = 0;

    auto operator<=>(const ParticleKind&) const = default;
};

// The kinds the level's targets take. Targets of one kind make one goal: a goal icon shows only
// a colour and a state, so a second one would say nothing new.
std::set<ParticleKind> kindsTargetsTake(const LevelFile& level);

// Why a level description (its story, "#", the rare particle as "colour/state#", then up to
// four goals as "colour/state#") does not fit a level whose targets take `taken`: it breaks the
// form the level detail panel reads, names a colour or state the panel has no icon for, names a
// goal twice or one that no target takes, or leaves out a kind that a target takes. Each reason
// reads after the description's name ("... names the goal blue/solid, which no target takes");
// none when the description fits.
std::vector<std::string> findGoalFaults(std::string_view description,
                                        const std::set<ParticleKind>& taken);

// The icon files that the game shows for a level description (goal_icons.h): for its rare
// particle and for each of its first four goals, those that name a known kind.
std::vector<std::string> goalIconFiles(std::string_view description);

}  // namespace quillmere::data
