#include "interface/level_interface_images.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/resources/resource_error.h"
#include "interface/in_game_ui.h"
#include "interface_test.h"
#include "pages/pause_menu_scene.h"

namespace quillmere::test {
namespace {

constexpr const char* kScreens[] = {InGameUi::kInterfaceFile,
                                    tav::scenes::PauseMenuScene::kInterfaceFile};

class LevelInterfaceImagesTest : public InterfaceTest {
  protected:
    // A level with a target that wants purple liquid and one that takes liquid of any colour,
    // whose panel shows no colour, watching green gas.
    void SetUp() override {
        InterfaceTest::SetUp();
        level_ = makeLevel();
        level_->addObject(makeTarget(*level_, state_liquid, 5));
        level_->addObject(makeTarget(*level_, state_liquid, 0));
        level_->setWatchedParticle(state_gas, static_cast<ParticleColor>(2));
    }

    void TearDown() override {
        level_.reset();
        InterfaceTest::TearDown();
    }

    // The message of the ResourceError the load throws; empty when it loads.
    std::string loadError() {
        try {
            loadLevelInterfaceImages(*level_, kScreens);
        } catch (const vantrel::engine::ResourceError& error) {
            return error.what();
        }
        return "";
    }

    std::unique_ptr<LevelScene> level_;
};

// Each image that one of the level's screens or widgets shows is read with the level: a spoilt
// copy, in a device folder of the test's own that is looked in first, refuses it with the name.
TEST_F(LevelInterfaceImagesTest, AnImageTheInterfaceShowsThatCannotBeLoadedIsRefused) {
    EXPECT_EQ(loadError(), "") << "an indicator that shows nothing names no file to load";
    resources_->setDeviceFolder("spoilt");
    for (const char* file : {
             "ui/pause_menu/pause_panel.png",           // the pause menu's
             "ui/common/slider_knob_h.png",             // the pause menu slider's knob
             "ui/ingame_ui/clock_background.png",       // the clock's
             "menu/game_ui/circle_control_moving.png",  // the selection circle's
             "menu/game_ui/circle_control_fixed_internal.png",
             "menu/game_ui/square_control_complete.png",
             "ui_custom/popup/message_internal_canvas.png",  // the bonus popup's
             "ui_custom/popup/message_external_cog.png", "ui_custom/popup/message_internal_cog.png",
             "alembics/icons/contatori_41x41.png",                  // the stock's count tag
             "ui_custom/object_goal/final_object_cog_920_680.png",  // the target's panel
             "ui_custom/object_goal/purple_indicator_39_0.png",
             "ui_custom/object_goal/liquid_indicator_42_32.png",
             "ui_custom/rare_icon/gas_green_rare.png",  // the watched particle's
         }) {
        SCOPED_TRACE(file);
        const std::string spoilt = std::string("spoilt/") + file;
        writeUserFile(spoilt, "not an image");
        EXPECT_EQ(loadError(), "TextureManager::loadTexture(): unknown format for file " +
                                   resources_->getResource(file)->getNativePath());
        std::filesystem::remove(userFolder_ / spoilt);
    }
}

}  // namespace
}  // namespace quillmere::test
