/*
 * Runs the title page. On entry the intro widgets are moved into one container drawn above the
 * rest. The container fades in over 0.8 s, and then the character fades in over 0.6 s. A tap on
 * continue fades the character and the glow out in 0.4 s, then fades the root out. The end of that
 * last step pops this page and pushes the main menu.
 */
#include "pages/landing_page_scene.h"

#include <memory>

#include "animations/builder.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_root.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::fsm::FSMRequestType;
using vantrel::ui::Image;
using vantrel::ui::UINode;
using vantrel::ui::UIRoot;

LandingPageScene::LandingPageScene(std::string interfaceFile, FrontEnd& frontEnd)
    : MenuScene(std::move(interfaceFile), frontEnd),
      continueHover_("continue_button", {{"cog_1", 360.0f}, {"cog_2", -360.0f}, {"cog_3", 360.0f}},
                     0.4f) {}

void LandingPageScene::activate() {
    MenuScene::activate();
    playIntro();
    bindButton(continueHover_, this, &LandingPageScene::continueTapped, Highlight::asTheFileGivesIt)
        .setHoverSoundEnabled(true);
    centerCogs({"cog_1", "cog_2", "cog_3"});
    coverScreenWith(image("black_screen_stretch"));
}

void LandingPageScene::playIntro() {
    Image& character = image("main_character");
    // The character starts hidden and stays out of the container, so it can fade in on its own
    // once the container is fully shown.
    character.setOpacity(0.0f);
    auto container = std::make_unique<UINode>();
    for (const char* name : {"continue_button_hover", "main_logo", "structure", "violet_glow",
                             "cog_1", "cog_2", "cog_3", "continue_bt_bg", "continue_lb"}) {
        // Each widget is reparented by removeFromParent then addChild, so the container's opacity
        // governs every one of them.
        UINode& moved = widget(name);
        moved.removeFromParent();
        container->addChild(&moved);
    }
    // Starts transparent; the sequence below brings it to 1.0.
    container->setOpacity(0.0f);
    // Above every other widget of the page.
    container->setZ(99.0f);
    // The root takes the container; intro is kept only as the animation's target.
    UINode& intro = *getUIRoot().addChild(std::move(container));
    addAnimation(Builder(GroupKind::sequence)
                     .animate<UINode, LinearEase, Node::property_opacity_>(&intro, 1.0f, 0.8f)
                     .beginGroup(GroupKind::parallel)
                     .animate<Image, LinearEase, Node::property_opacity_>(&character, 1.0f, 0.6f)
                     .build());
}

void LandingPageScene::continueTapped() {
    // Sets the root to full opacity first, so the root fades below start from 1.0.
    getUIRoot().setOpacity(1.0f);
    // Three 0.4 s steps in sequence. The parallel fade runs first, then the root goes to 0. The
    // last step animates the root from 0 to 0 and only waits, ending in showMainMenu. The menu
    // therefore appears 0.4 + 0.4 + 0.4 = 1.2 s after the tap.
    addAnimation(
        Builder(GroupKind::sequence)
            .beginGroup(GroupKind::parallel)
            .animate<Image, LinearEase, Node::property_opacity_>(&image("main_character"), 0.0f,
                                                                 0.4f)
            .animate<Image, LinearEase, Node::property_opacity_>(&image("violet_glow"), 0.0f, 0.4f)
            .endGroup()
            .animate<UIRoot, LinearEase, Node::property_opacity_>(&getUIRoot(), 0.0f, 0.4f)
            .animate<UIRoot, LinearEase, Node::property_opacity_>(
                &getUIRoot(), 0.0f, 0.4f,
                makeClassInvocation(this, &LandingPageScene::showMainMenu))
            .build());
}

void LandingPageScene::showMainMenu() {
    // The pop is posted before the push, so the main menu replaces this page rather than stacking
    // above it.
    postPop();
    post("menu_group::main_menu", FSMRequestType::Push);
}

}  // namespace tav::scenes
