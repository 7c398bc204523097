#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "interface/apparatus_placing.h"
#include "level/level_result.h"
#include "level/level_scene.h"
#include "pages/level_tally.h"

class InGameUi;
class LevelInterface;

namespace quillmere::workbench {

class HeadlessGame;

// A level of the level list by its file name under levels/ ("level_03.level").
struct LevelEntry {
    std::string fileName;
    // 1-based, the place in "config/levels.xml".
    std::int32_t number = 0;
    // The id of its description in the text lists, which names the particle the level watches.
    std::string descriptionTextId;
};

// The levels of "config/levels.xml" in their order, those whose entry names a level file as the
// game reads it (level_table::levelFile); throws WorkbenchError when the table is refused.
std::vector<LevelEntry> listedLevels(const HeadlessGame& game);

// The entry of the file in "config/levels.xml"; throws WorkbenchError when the list does not
// name it or cannot be read.
LevelEntry findLevelEntry(const HeadlessGame& game, const std::string& fileName);

// How a played level ended.
struct RunOutcome {
    bool won = false;
    // The level clock when the level was won, or when the run gave up.
    float time = 0.0f;
    std::int32_t parTime = 0;
    // Only for a won level: what the level hands to the tally, and the tally's scoring of it.
    LevelResult result;
    tav::scenes::LevelTally tally;
    std::uint32_t particlesLost = 0;
    std::uint32_t gemsTaken = 0;

    // Won soon enough for the gold time medal, as the solution placed at once must be.
    bool wonInGoldTime() const {
        return won && static_cast<double>(time) <= tav::scenes::goldTimeLimit(parTime);
    }
};

// The seed of the game's random generator at the start of every run unless another is asked
// for: the sources' jitter then depends only on the level and the layout, never on the runs
// played before in the same process.
inline constexpr std::uint32_t kRunSeed = 1;

// One level built by the game's level builder and run as the game runs it, frame by frame at
// 1/60 s, with its in-level interface, over a HeadlessGame that outlives it. The random
// generator starts from `seed` before the level is built.
class LevelRun {
  public:
    // Throws WorkbenchError (an entry that names no file, a missing or refused level file)
    // before anything runs.
    LevelRun(HeadlessGame& game, const LevelEntry& level, std::uint32_t seed = kRunSeed);
    ~LevelRun();
    LevelRun(const LevelRun&) = delete;
    LevelRun& operator=(const LevelRun&) = delete;

    // Each apparatus as the player places it. Throws WorkbenchError when the stock has none
    // left of a type, or a placement turns an apparatus the player cannot turn.
    void place(const std::vector<Placement>& placements);
    // One frame of 1/60 s: the level's animations and step, then its interface.
    void frame();
    // The level and its interface as the game draws them, into the current frame buffer.
    void draw();
    // Every target is full.
    bool won() const;
    // Frames until the level is won or `limitSeconds` of play have passed; then the outcome.
    RunOutcome play(float limitSeconds);
    // The level clock at which a run gives up: twice the gold time, the silver medal's limit.
    float limitSeconds() const;
    // The outcome now, as the level would hand it over if it ended.
    RunOutcome outcome();

    LevelScene& scene() { return *scene_; }
    // What the game draws over the level: the stock column and the clock, and the target panels.
    InGameUi& ui() { return *ui_; }
    const LevelInterface& interface() const { return *interface_; }
    // The stock's apparatus types, one entry per apparatus.
    const std::vector<std::string>& stock() const { return stock_; }

  private:
    std::vector<std::string> stock_;
    GameStateMachine states_;
    std::unique_ptr<InGameUi> ui_;
    std::unique_ptr<LevelScene> scene_;
    std::unique_ptr<LevelInterface> interface_;
};

// The whole run: the level, one frame, the placements, then play until won or the run's limit.
// With `placeEvery` above zero the placements come one at a time, in their order, as a player's
// hand brings them: the first after that many seconds of level clock and each next one as long
// after it. The world runs meanwhile, so a chain the first ones start may be over before the
// last one is in place; the run's limit is pushed back by the time the hand took.
RunOutcome playLevel(HeadlessGame& game, const LevelEntry& level,
                     const std::vector<Placement>& placements, std::uint32_t seed = kRunSeed,
                     float placeEvery = 0.0f);

}  // namespace quillmere::workbench
