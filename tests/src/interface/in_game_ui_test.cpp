/*
 * Tests the in-level interface: the stock column of apparatus icons with their count tags,
 * dragging an icon into the level to place an apparatus, the clock indicator and its timer sound,
 * pausing by Escape or the pause button, and refusing a broken interface file. SetUp builds a
 * level and an InGameUi over the fixture's state stack and links them with setLevelScene, and
 * TearDown takes them down in reverse. The stock is filled with addAlembic, and tests that need
 * the clock or input call activate first and deactivate at the end.
 */
#include "interface/in_game_ui.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "../interface/interface_test.h"
#include "audio/audio_source.h"
#include "elements/alembic.h"
#include "engine/resources/resource_error.h"
#include "input/input_event.h"
#include "interface/alembic_count_tag.h"
#include "interface/alembic_icon.h"
#include "math/strings.h"

namespace quillmere::test {
namespace {

using vantrel::audio::AudioSourceState;

// The interface over a 64 x 64 screen laid out for 1024 x 768: the interface root sits at
// (-480, -352), so the icon column's x, 20 from the screen's edge, is 500 in the root.
class InGameUiTest : public InterfaceTest {
  protected:
    static constexpr float kColumnX = 500.0f;

    // The level is made first because the interface is handed its raw pointer, and ui_ is optional
    // so it can be constructed only after the base SetUp has made states_ ready.
    void SetUp() override {
        InterfaceTest::SetUp();
        level_ = makeLevel();
        ui_.emplace(states_);
        ui_->setLevelScene(level_.get());
    }

    void TearDown() override {
        // The interface, which was handed the level's raw pointer, goes before the level, and the
        // base TearDown runs last because it destroys the engine and style archive the widgets
        // were built with.
        ui_.reset();
        level_.reset();
        InterfaceTest::TearDown();
    }

    // The stock types of the apparatus placed in the level, in order.
    std::vector<std::string> placed() const {
        // Reads the level's own apparatus list, so it shows what a take or a drag really handed
        // out, independent of the stock counts.
        std::vector<std::string> types;
        for (const auto& apparatus : level_->getApparatus()) {
            types.push_back(apparatus->getStockType());
        }
        return types;
    }

    static vantrel::engine::Point at(const vantrel::engine::Node* node) {
        return node->getPosition();
    }

    vantrel::engine::Node* pauseButton() const { return ui_->getElement("pause_button"); }

    std::unique_ptr<LevelScene> level_;
    std::optional<InGameUi> ui_;
};

// "coil" sorts before "flask" byte by byte, so coil takes the first slot at y 60 and flask the
// next at 134, 74 below; flask's tag sits 41 right of and 41 below its icon.
TEST_F(InGameUiTest, TheStockShowsOneIconPerTypeInByteOrderWithItsCount) {
    for (const char* type : {"flask", "coil", "flask", "flask"}) {
        ui_->addAlembic(type);
    }

    ASSERT_NE(ui_->getIcon("coil"), nullptr);
    ASSERT_NE(ui_->getIcon("flask"), nullptr);
    EXPECT_EQ(at(ui_->getIcon("coil")), (vantrel::engine::Point{kColumnX, 60.0f}));
    EXPECT_EQ(at(ui_->getIcon("flask")), (vantrel::engine::Point{kColumnX, 134.0f}));
    EXPECT_EQ(ui_->getCountTag("coil")->getCount(), 1);
    EXPECT_EQ(ui_->getCountTag("flask")->getCount(), 3);
    EXPECT_EQ(at(ui_->getCountTag("flask")), (vantrel::engine::Point{kColumnX + 41, 175.0f}));
    EXPECT_EQ(ui_->getIcon("flask")->getZ(), 99.0f);
    EXPECT_EQ(ui_->getIcon("flask")->getTypeName(), "flask");
    // One icon and one count tag for each of the two types.
    EXPECT_EQ(ui_->getUIRoot().getChildCount(), 4u);
}

// Taking the only coil drops its icon and tag (children 4 to 2) and moves flask up to the first
// slot at 60; adding a coil back puts it ahead of flask again.
TEST_F(InGameUiTest, TakingTheLastOfATypeClosesTheColumnAndGivingItBackReopensIt) {
    for (const char* type : {"flask", "coil", "flask", "flask"}) {
        ui_->addAlembic(type);
    }

    ui_->takeAlembic("coil", {200.0f, 30.0f});
    EXPECT_EQ(placed(), std::vector<std::string>{"coil"});
    EXPECT_EQ(ui_->getStockCount("coil"), 0u);
    EXPECT_EQ(ui_->getIcon("coil"), nullptr);
    EXPECT_EQ(ui_->getUIRoot().getChildCount(), 2u);
    EXPECT_EQ(at(ui_->getIcon("flask")), (vantrel::engine::Point{kColumnX, 60.0f}));

    ui_->takeAlembic("flask", {200.0f, 30.0f});
    // A type still in stock keeps its icon and only its count falls, from 3 to 2.
    EXPECT_EQ(ui_->getCountTag("flask")->getCount(), 2);

    // A stale icon's type: nothing.
    ui_->takeAlembic("coil", {200.0f, 30.0f});
    EXPECT_EQ(placed(), (std::vector<std::string>{"coil", "flask"}));

    ui_->addAlembic("coil");
    EXPECT_EQ(at(ui_->getIcon("coil")), (vantrel::engine::Point{kColumnX, 60.0f}));
    EXPECT_EQ(at(ui_->getIcon("flask")), (vantrel::engine::Point{kColumnX, 134.0f}));
    EXPECT_EQ(ui_->getCountTag("coil")->getCount(), 1);
}

// The level file's reader refuses a tenth apparatus of a type (LevelFileTest); nine fill the
// count tag's strip.
TEST_F(InGameUiTest, NineOfATypeFitTheCountTag) {
    for (int i = 0; i < 9; ++i) {
        ui_->addAlembic("flask");
    }
    EXPECT_EQ(ui_->getCountTag("flask")->getCount(), 9);
    EXPECT_EQ(ui_->getCountTag("flask")->sourceCell().x, 256.0f);
}

TEST_F(InGameUiTest, AnIconDraggedPastItsEdgeHandsOutItsApparatus) {
    ui_->addAlembic("flask");
    ui_->addAlembic("flask");
    ui_->setRemainingTime(60.0f);
    ui_->activate();
    AlembicIcon* icon = ui_->getIcon("flask");
    ASSERT_NE(icon, nullptr);
    // On screen the 64 x 64 icon covers (20, -292) to (84, -228): the design's top is far
    // above.
    const vantrel::engine::Point corner = icon->getWorldPosition();
    // The icon's world x equals the column's 20 from the screen edge.
    ASSERT_FLOAT_EQ(corner.x, 20.0f);

    // Hands each event straight to handleInputEvent, without the engine's input queue.
    auto send = [this](std::uint32_t type, float x, float y) {
        vantrel::input::InputEvent event;
        event.type = type;
        event.x = x;
        event.y = y;
        ui_->handleInputEvent(&event);
    };
    // Released back over the icon: nothing.
    send(vantrel::input::kPointerBegan, 22.0f, corner.y + 2.0f);
    EXPECT_TRUE(icon->isPressed());
    send(vantrel::input::kPointerMoved, 40.0f, corner.y + 2.0f);
    // A release at x 84, exactly on the icon's right edge, still counts as over the icon.
    send(vantrel::input::kPointerEnded, 84.0f, corner.y + 2.0f);
    EXPECT_TRUE(placed().empty());
    EXPECT_FALSE(icon->isPressed());
    // The release also frees the widget that held the pointer.
    EXPECT_EQ(ui_->getCapturedWidget(), nullptr);

    // A quick click: nothing.
    send(vantrel::input::kPointerBegan, 22.0f, corner.y + 2.0f);
    // A tap after the press ends the press as a release over the icon does, placing nothing.
    send(vantrel::input::kTap, 22.0f, corner.y + 2.0f);
    EXPECT_TRUE(placed().empty());
    EXPECT_FALSE(icon->isPressed());

    // Past the right edge (x 84): one apparatus, one fewer in the stock.
    send(vantrel::input::kPointerBegan, 22.0f, corner.y + 2.0f);
    // Just 0.5 past the edge is enough to hand out an apparatus.
    send(vantrel::input::kPointerEnded, 84.5f, corner.y + 2.0f);
    EXPECT_EQ(placed(), std::vector<std::string>{"flask"});
    EXPECT_EQ(ui_->getStockCount("flask"), 1u);
    // Where it was released.
    const vantrel::engine::Point world = level_->screenToWorld({84.5f, corner.y + 2.0f});
    // The sprite lands on the world point under the release.
    EXPECT_EQ(level_->getApparatus().front()->getSprite()->getPosition(), world);

    // A disabled icon never takes the press.
    icon->setEnabled(false);
    send(vantrel::input::kPointerBegan, 22.0f, corner.y + 2.0f);
    // Even a release far past the edge places nothing, since the press was never taken.
    send(vantrel::input::kPointerEnded, 150.0f, corner.y + 2.0f);
    EXPECT_EQ(placed().size(), 1u);
    ui_->deactivate();
}

// The indicator travels 40 over the par time: with par 100, half a second moves it 0.5 / 100 * 40
// = 0.2. Setting 0.25 left puts elapsed at 99.75, and the next 0.5 brings it to 100.25, so 40.1;
// par stays 100 because it was taken at activate.
TEST_F(InGameUiTest, TheClockSlidesItsIndicatorAndRingsOnceWhenTimeRunsOut) {
    ui_->setRemainingTime(100.0f);
    ui_->activate();
    EXPECT_FLOAT_EQ(ui_->getParTime(), 100.0f);
    ASSERT_NE(ui_->getTimerSound(), nullptr);
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::playing);
    vantrel::engine::Node* indicator = ui_->getElement("clock_indicator_bg");
    // The pointer rides on the indicator, where it was on screen.
    vantrel::engine::Node* pointer = ui_->getElement("clock_indicator_fg");
    EXPECT_EQ(pointer->getParent(), indicator);
    EXPECT_EQ(pointer->getPosition(), (vantrel::engine::Point{6.0f, 6.0f}));
    // Kept at the top right: the screen's right edge is 480 nearer, its top 352.
    const vantrel::engine::Point rest = indicator->getPosition();
    EXPECT_EQ(rest, (vantrel::engine::Point{982.0f - 480.0f, 40.0f + 352.0f}));
    EXPECT_EQ(ui_->getElement("menu_bg")->getPosition(), (vantrel::engine::Point{480.0f, -336.0f}));

    ui_->update(0.5);
    EXPECT_NEAR(indicator->getY() - rest.y, 0.2f, 1e-4f);
    ui_->update(0.5);
    EXPECT_NEAR(indicator->getY() - rest.y, 0.4f, 1e-4f);

    ui_->setRemainingTime(0.25f);
    ui_->update(0.5);
    EXPECT_LE(ui_->getRemainingTime(), 0.0f);
    // A little past 40 on the frame that overshoots.
    EXPECT_NEAR(indicator->getY() - rest.y, 40.1f, 1e-3f);
    // The sound keeps playing through the overshooting frame and stops only on the update after
    // it.
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::playing);
    ui_->update(0.5);
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::stopped);
    EXPECT_NEAR(indicator->getY() - rest.y, 40.1f, 1e-3f);

    // Restarting refills the time from par and plays the sound again.
    ui_->restartClock();
    EXPECT_FLOAT_EQ(ui_->getRemainingTime(), 100.0f);
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::playing);
    ui_->deactivate();
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::stopped);
}

// With no remaining time set before activate, the first update stops the sound and leaves the
// indicator where it rests.
TEST_F(InGameUiTest, NoParTimeStopsTheTickingAtTheFirstFrame) {
    ui_->activate();
    const vantrel::engine::Point rest = ui_->getElement("clock_indicator_bg")->getPosition();
    ui_->update(0.5);
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::stopped);
    EXPECT_EQ(ui_->getElement("clock_indicator_bg")->getPosition(), rest);
    ui_->deactivate();
}

TEST_F(InGameUiTest, EscapeAndThePauseButtonPauseTheLevel) {
    ui_->setRemainingTime(10.0f);
    ui_->activate();
    vantrel::input::InputEvent key;
    key.type = vantrel::input::kKey;
    key.key = 'a';
    // A plain key with no target widget is not consumed and queues nothing, while any key aimed at
    // the pause button is consumed.
    EXPECT_FALSE(ui_->consumesEvent(&key, nullptr));
    EXPECT_EQ(states_.queuedRequests(), 0u);
    EXPECT_TRUE(ui_->consumesEvent(&key, pauseButton()));

    // 27 is the Escape key code: it queues a push of the pause menu state and pauses the timer
    // sound.
    key.key = 27;
    EXPECT_TRUE(ui_->consumesEvent(&key, nullptr));
    ASSERT_EQ(states_.queuedRequests(), 1u);
    EXPECT_EQ(states_.queuedRequest(0).kind, vantrel::fsm::FSMRequestType::Push);
    EXPECT_EQ(states_.queuedRequest(0).targetId, vantrel::math::hashName("game::pause_menu"));
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::paused);

    // The clock stands still under the menu (the state stops updating the scene); resuming
    // ticks on.
    ui_->resume();
    EXPECT_EQ(ui_->getTimerSound()->getState(), AudioSourceState::playing);
    EXPECT_EQ(&ui_->root(), &ui_->getUIRoot());

    // The press and release land 10 inside the button's corner, so they hit it and queue a second
    // request.
    const vantrel::engine::Point button = pauseButton()->getWorldPosition();
    vantrel::input::InputEvent press;
    press.type = vantrel::input::kPointerBegan;
    press.x = button.x + 10.0f;
    press.y = button.y + 10.0f;
    ui_->handleInputEvent(&press);
    press.type = vantrel::input::kPointerEnded;
    ui_->handleInputEvent(&press);
    EXPECT_EQ(states_.queuedRequests(), 2u);
    EXPECT_EQ(ui_->getCapturedWidget(), nullptr);
    ui_->deactivate();
}

// Built in play from a file the loading page did not judge, a pause button that is missing or
// not a button is refused with the reason instead of stopping the program bare.
TEST_F(InGameUiTest, APauseButtonMissingOrOfAnotherKindIsRefusedWithTheReason) {
    // Reads the built interface file as bytes so each case can swap the pause button's opening tag
    // and write the edit into the test's own device folder.
    const std::string file = InGameUi::kInterfaceFile;
    std::ifstream in(std::filesystem::path(QUILLMERE_DATA_DIR) / file, std::ios::binary);
    const std::string built((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const struct {
        const char* in;
        std::string reason;
    } cases[] = {
        {"<button name=\"pause_buton\"",
         "Interface file " + file + ": there is no widget \"pause_button\""},
        {"<image name=\"pause_button\"",
         "Interface file " + file + ": the widget \"pause_button\" is not of type <button>"},
    };
    resources_->setDeviceFolder("own");
    for (const auto& [in, reason] : cases) {
        std::string edited = built;
        const std::string button = "<button name=\"pause_button\"";
        // Without this check, find would return npos and replace would throw instead of editing
        // the tag.
        ASSERT_NE(edited.find(button), std::string::npos);
        writeUserFile("own/" + file, edited.replace(edited.find(button), button.size(), in));
        // The reason must match exactly, file name included.
        EXPECT_THAT([&] { ui_->activate(); },
                    testing::ThrowsMessage<vantrel::engine::ResourceError>(testing::StrEq(reason)))
            << in;
        ui_->deactivate();
    }
}

}  // namespace
}  // namespace quillmere::test
