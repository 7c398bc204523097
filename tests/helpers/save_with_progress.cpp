// Writes, through the game's own save code, a save whose one profile has reached a given level,
// so that a test of the real program can play on from there:
//     save_with_progress <write folder> <reached level>
// The save is the default one of a 1280 x 1024 screen; the profile has evolved as far as it goes.
#include <charconv>
#include <cstdio>
#include <string>
#include <string_view>

#include "profile/save_game.h"

namespace {

constexpr std::uint32_t kCharacterId = 1;

}  // namespace

int main(int argc, char** argv) {
    int reached = 0;
    const std::string_view level = argc == 3 ? argv[2] : "";
    const auto [end, error] = std::from_chars(level.data(), level.data() + level.size(), reached);
    if (argc != 3 || error != std::errc() || end != level.data() + level.size() || reached < 1 ||
        reached > kLastReachedLevel) {
        std::fprintf(stderr, "usage: save_with_progress <write folder> <reached level 1..%d>\n",
                     kLastReachedLevel);
        return 2;
    }
    SaveGame save(SaveGameServices{
        .folder = std::string(argv[1]) + "/",
        .findResource =
            [](const std::string&) { return std::shared_ptr<vantrel::engine::Resource>(); },
        .windowSize =
            [] {
                return vantrel::platform::Size{1280.0f, 1024.0f};
            },
        .now = [] { return std::string("2026-01-01 12:00:00"); },
    });
    save.reset();
    if (!save.createProfile(kCharacterId)) {
        return 1;
    }
    SaveGameProfile& profile = *save.currentProfileRecord();
    profile.reachedLevel = reached;
    profile.evolutionStage = kLastEvolutionStage;
    return save.write() ? 0 : 1;
}
