/*
 * Plays a fixed-length logo sequence and then hands over to the menus. Activation hides the UI
 * root and runs the shared in, stand and out timeline on it. When that ends, the publisher's
 * screen changes to the studio's, while the studio's screen builds a white full-screen image with
 * a centred logo and runs the same timeline on it. Only the second timeline's end posts the menu
 * states.
 */
#include "pages/splash_screen_scene.h"

#include <memory>

#include "animations/builder.h"
#include "platform/linux/display_mode.h"
#include "ui/image.h"
#include "ui/ui_resources.h"
#include "ui/ui_root.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::makeClassInvocation;
using vantrel::fsm::FSMRequestType;

namespace {

// In, standing, out: the same 3.4 s for every logo.
template <class Target>
std::unique_ptr<vantrel::animation::IAnimation> logoTimeline(
    Target& target, std::shared_ptr<vantrel::engine::Invocation> done) {
    using Opacity = typename Target::property_opacity_;
    // Three steps in sequence: up to full opacity over 1.3 s, held at that same value for 1.3 s so
    // the logo stands, then down to zero over 0.8 s, after which `done` runs.
    return Builder(GroupKind::sequence)
        .template animate<Target, LinearEase, Opacity>(&target, 1.0f, 1.3f)
        .template animate<Target, LinearEase, Opacity>(&target, 1.0f, 1.3f)
        .template animate<Target, LinearEase, Opacity>(&target, 0.0f, 0.8f, std::move(done))
        .build();
}

}  // namespace

void SplashScreenScene::activate() {
    MenuScene::activate();
    getUIRoot().setOpacity(0.0f);
    addAnimation(
        logoTimeline(getUIRoot(), makeClassInvocation(this, &SplashScreenScene::onLogoFinished)));
}

void SplashScreenScene::onLogoFinished() {
    if (getInterfaceFile() == kPublisherFile) {
        post("menu_group::pelorin_screen", FSMRequestType::Change);
        return;
    }
    getUIRoot().setOpacity(1.0f);
    image("pelorin_bg").setOpacity(0.0f);
    image("black_screen_stretch").setOpacity(0.0f);

    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    auto& white = *getUIRoot().addChild(std::make_unique<vantrel::ui::StretchedImage>(
        screen.width, screen.height,
        vantrel::ui::loadImageFile("ustrel/ustrel_stretch_white_background.png",
                                   getTextureOptions())));
    // Offsets the white image by the root's own position so that it starts at the screen's corner
    // rather than at the root's.
    white.setPosition(-getUIRoot().getX(), -getUIRoot().getY());
    white.setOpacity(0.0f);

    auto& logo = *white.addChild(std::make_unique<vantrel::ui::Image>(
        vantrel::ui::loadImageFile("ustrel/ustrel_512x140.png", getTextureOptions())));
    logo.centerAnchor();
    logo.setPosition(screen.width * 0.5f, screen.height * 0.5f);

    addAnimation(logoTimeline(white, makeClassInvocation(this, &SplashScreenScene::onLogosDone)));
}

void SplashScreenScene::onLogosDone() {
    // The background becomes the current state first and the landing page is then pushed over it.
    post("menu_group::background_page", FSMRequestType::Change);
    post("menu_group::landing_page", FSMRequestType::Push);
}

}  // namespace tav::scenes
