#include "workbench/level_run.h"

#include <tinyxml.h>

#include <bit>
#include <optional>
#include <string>

#include "elements/alembic.h"
#include "elements/catalog/level_table.h"
#include "engine/resources/resource_error.h"
#include "engine/resources/resource_manager.h"
#include "interface/in_game_ui.h"
#include "interface/level_interface.h"
#include "level/level_builder.h"
#include "level/level_file.h"
#include "level/level_table_file.h"
#include "math/random.h"
#include "pages/level_description.h"
#include "ui/text_manager.h"
#include "workbench/headless_game.h"
#include "workbench/workbench_error.h"

namespace quillmere::workbench {

namespace {

// The game's own reader, whose refusal ends the tool's run.
LevelTableFile levelTable(const HeadlessGame& game) {
    try {
        return LevelTableFile(*game.resources());
    } catch (const vantrel::engine::ResourceError& error) {
        throw WorkbenchError(error.what());
    }
}

}  // namespace

std::vector<LevelEntry> listedLevels(const HeadlessGame& game) {
    const LevelTableFile table = levelTable(game);
    std::vector<LevelEntry> entries;
    for (std::int32_t number = 1; number <= table.levelCount(); ++number) {
        const TiXmlElement* level = table.entry(number);
        // An entry that names no file is one the game refuses to start.
        const char* name = level->Attribute("filename");
        if (level_table::levelFile(name)) {
            const char* description = level->Attribute("description_text");
            entries.push_back({name, number, description != nullptr ? description : ""});
        }
    }
    return entries;
}

LevelEntry findLevelEntry(const HeadlessGame& game, const std::string& fileName) {
    for (const LevelEntry& entry : listedLevels(game)) {
        if (entry.fileName == fileName) {
            return entry;
        }
    }
    throw WorkbenchError("config/levels.xml has no entry for " + fileName);
}

LevelRun::LevelRun(HeadlessGame& game, const LevelEntry& level, std::uint32_t seed) {
    vantrel::math::srand(seed);
    const std::optional<std::string> file = level_table::levelFile(level.fileName.c_str());
    if (!file) {
        throw WorkbenchError("level " + std::to_string(level.number) + " names no \"filename\"");
    }
    LevelBuilder::Level built;
    try {
        built = LevelBuilder::loadFromFile(*file, game.resources(), states_);
    } catch (const LevelFileError& error) {
        throw WorkbenchError(error.what());
    }
    scene_ = std::move(built.scene);
    stock_ = std::move(built.stock);
    // As the game starts a level: the interface knows the level, the level starts, the
    // interface is placed and stocked, then built.
    ui_ = std::make_unique<InGameUi>(states_);
    interface_ = std::make_unique<LevelInterface>(*scene_, *ui_);
    scene_->setLevelNumber(level.number);
    // As the loading page starts it: the rare particle its description names is watched, so
    // each one lost spends the waste allowance and the waste display is shown.
    const tav::scenes::RareParticle rare =
        tav::scenes::rareParticleOf(tav::scenes::parseLevelDescription(
            vantrel::ui::TextManager::instance().getText(level.descriptionTextId)));
    scene_->setWatchedParticle(static_cast<ParticleState>(rare.state),
                               static_cast<ParticleColor>(rare.color));
    scene_->activate();
    interface_->start(stock_);
    ui_->activate();
}

LevelRun::~LevelRun() {
    // The level goes before the interface that owns its circle's owner, and that before the
    // in-level interface.
    ui_->deactivate();
    scene_.reset();
    interface_.reset();
    ui_.reset();
}

void LevelRun::place(const std::vector<Placement>& placements) {
    for (const Placement& placement : placements) {
        const Alembic* placed = placeApparatus(*ui_, *scene_, placement);
        if (placed == nullptr) {
            throw WorkbenchError("the stock has no " + placement.type + " left");
        }
        if (!placed->isRotatable() && placement.angle != 0.0f) {
            throw WorkbenchError("a " + placement.type + " cannot be turned");
        }
    }
}

void LevelRun::frame() {
    // The order of the game's frame: the level, then the interface over it.
    for (vantrel::engine::Scene* scene : {static_cast<vantrel::engine::Scene*>(scene_.get()),
                                          static_cast<vantrel::engine::Scene*>(ui_.get())}) {
        scene->updateAnimations(LevelScene::kStep);
        scene->runUpdateCallbacks(LevelScene::kStep);
        scene->update(LevelScene::kStep);
    }
}

void LevelRun::draw() {
    scene_->draw();
    ui_->draw();
}

bool LevelRun::won() const {
    return scene_->remainingParticles() == 0;
}

RunOutcome LevelRun::play(float limitSeconds) {
    while (!won() && scene_->getClock() < limitSeconds) {
        frame();
    }
    return outcome();
}

float LevelRun::limitSeconds() const {
    return 2.0f * static_cast<float>(tav::scenes::goldTimeLimit(scene_->getParTime()));
}

RunOutcome LevelRun::outcome() {
    RunOutcome outcome;
    outcome.won = won();
    outcome.time = scene_->getClock();
    outcome.parTime = scene_->getParTime();
    outcome.particlesLost = LevelScene::kWasteAllowance - scene_->getWasteAllowance();
    outcome.gemsTaken = static_cast<std::uint32_t>(std::popcount(scene_->getGemFlags()));
    if (outcome.won) {
        // What the level books at its end; its flight there runs neither clock nor world.
        scene_->finishLevel();
        outcome.result = scene_->getLevelResult();
        outcome.tally = tav::scenes::tallyLevel(outcome.result, outcome.parTime);
    }
    return outcome;
}

RunOutcome playLevel(HeadlessGame& game, const LevelEntry& level,
                     const std::vector<Placement>& placements, std::uint32_t seed,
                     float placeEvery) {
    LevelRun run(game, level, seed);
    // The player's hand comes after the level's first frame.
    run.frame();
    if (placeEvery <= 0.0f) {
        run.place(placements);
        return run.play(run.limitSeconds());
    }
    float due = 0.0f;
    for (const Placement& placement : placements) {
        due += placeEvery;
        // A level the first placements already win ends there, as it would for the player.
        if (RunOutcome early = run.play(due); early.won) {
            return early;
        }
        run.place({placement});
    }
    return run.play(due + run.limitSeconds());
}

}  // namespace quillmere::workbench
