/*
 * Builds and tears down the level harness. SetUp adds the engine, the renderer, the design size,
 * the in-game interface and the level interface on top of the apparatus fixture. The circle and
 * popup pointers are taken from the level interface. send refreshes every node transform before an
 * event reaches the level.
 */
#include "level_hand.h"

#include "engine/runtime/engine.h"
#include "framework/src/engine/runtime/scripted_services.h"
#include "graphics/renderer.h"
#include "ui/button.h"
#include "ui/text_manager.h"
#include "ui/ui_style_archive.h"

namespace quillmere::test {

void LevelHandTest::SetUp() {
    ApparatusTest::SetUp();
    // The language folder is set before the engine is created over the resources.
    resources_->setLanguageFolder("en");
    vantrel::engine::Engine::create(std::make_unique<vantrel::test::ScriptedServices>(serviceLog_),
                                    resources_);
    vantrel::graphics::Renderer::instance();
    vantrel::ui::UIStyleArchive::instance().setDesignSize(1024.0f, 768.0f);
    // The in-game interface is built on the state machine, and the level interface needs both the
    // level and that interface, so this order is required.
    ui_.emplace(states_);
    interface_.emplace(*level_, *ui_);
    circle_ = &interface_->circle();
    popup_ = &interface_->popup();
}

void LevelHandTest::TearDown() {
    // The interface is deactivated only if a test activated it.
    if (ui_->isActive()) {
        ui_->deactivate();
    }
    level_.reset();
    interface_.reset();
    ui_.reset();
    // The button sounds and the singletons are released before the engine is destroyed, and the
    // base fixture is torn down last.
    vantrel::ui::Button::clickSound.reset();
    vantrel::ui::Button::hoverSound.reset();
    vantrel::ui::UIStyleArchive::destroyInstance();
    vantrel::ui::TextManager::destroyInstance();
    vantrel::engine::Engine::destroyInstance();
    ApparatusTest::TearDown();
}

void LevelHandTest::startInterface() {
    ui_->setRemainingTime(static_cast<float>(level_->getParTime()));
    ui_->activate();
}

void LevelHandTest::send(vantrel::input::InputEvent event) {
    // Hit tests read node matrices, so the whole tree is refreshed first, as drawing would do.
    updateTransforms(level_->getRoot());
    level_->handleInputEvent(&event);
}

vantrel::input::InputEvent screenEvent(std::uint32_t type, float x, float y, float previousX,
                                       float previousY) {
    vantrel::input::InputEvent event;
    event.type = type;
    event.x = x;
    event.y = y;
    event.previousX = previousX;
    event.previousY = previousY;
    return event;
}

void updateTransforms(vantrel::engine::Node& node) {
    // markDirty forces a recompute even where nothing looks changed. The recursion then walks each
    // child through the sibling links.
    node.markDirty();
    node.updateTransform();
    for (vantrel::engine::Node* child = node.getFirstChild(); child != nullptr;
         child = child->getNextSibling()) {
        updateTransforms(*child);
    }
}

}  // namespace quillmere::test
