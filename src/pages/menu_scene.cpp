/*
 * Behaviour shared by the front-end pages. ButtonHover runs one button's highlight fade and
 * looping cog turns; MenuScene looks widgets up by name, binds buttons to tap and hover handlers,
 * adds full-screen and slider-bar images, fades the whole page and posts state machine requests
 * through its FrontEnd. bindButton sets the button's handlers and then attaches its ButtonHover,
 * which stores the scene and the widget pointers that enter and leave use afterwards. A
 * ButtonHover must therefore be bound after each build and before any hover reaches it.
 */
#include "pages/menu_scene.h"

#include <algorithm>
#include <utility>

#include "animations/builder.h"
#include "animations/interface_fade.h"
#include "audio/audio_source.h"
#include "pages/widget_regrouping.h"
#include "platform/linux/display_mode.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/ui_style_archive.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;
using vantrel::ui::Button;
using vantrel::ui::Image;
using vantrel::ui::StretchedImage;
using vantrel::ui::UINode;

ButtonHover::ButtonHover(std::string button, std::vector<Cog> cogs, float fadeTime)
    : button_(std::move(button)), cogs_(std::move(cogs)), fadeTime_(fadeTime) {}

void ButtonHover::attach(MenuScene& scene) {
    scene_ = &scene;
    // Found by name through image(), so a button without a "<button>_hover" image throws here, at
    // binding.
    highlight_ = &scene.image(button_ + "_hover");
    cogImages_.clear();
    for (const Cog& cog : cogs_) {
        cogImages_.push_back(&scene.image(cog.name));
    }
    // The handles of the last build's animations are dropped, since their widgets belong to an
    // earlier build.
    hoverAnimation_.reset();
    cogAnimation_.reset();
}

void ButtonHover::enter() {
    if (!cogs_.empty()) {
        Builder cogs(GroupKind::parallel);
        for (std::size_t i = 0; i < cogs_.size(); ++i) {
            Image* cog = cogImages_[i];
            // Each cog aims at its current angle plus its turn over one second, looping, so a cog
            // stopped mid-turn starts again from where it stands.
            cogs.animate<Image, LinearEase, Node::property_angle_>(
                cog, cog->getAngle() + cogs_[i].turn, 1.0f);
        }
        cogAnimation_ = cogs.build();
        cogAnimation_->setLooping();
        scene_->addAnimation(cogAnimation_);
    }
    hoverAnimation_ =
        Builder(GroupKind::parallel)
            .animate<Image, LinearEase, Node::property_opacity_>(highlight_, 1.0f, fadeTime_)
            .build();
    scene_->addAnimation(hoverAnimation_);
}

void ButtonHover::leave() {
    // The fade is removed and the opacity zeroed, so a highlight caught halfway through its fade
    // goes at once.
    scene_->removeAnimation(hoverAnimation_.get());
    highlight_->setOpacity(0.0f);
    scene_->removeAnimation(cogAnimation_.get());
}

MenuScene::MenuScene(std::string interfaceFile, FrontEnd& frontEnd)
    : UIScene(std::move(interfaceFile)), frontEnd_(frontEnd) {}

UINode& MenuScene::widget(std::string_view name) const {
    return requireElement(name);
}

Image& MenuScene::image(std::string_view name) const {
    return widgetOf<Image>(name);
}

Button& MenuScene::button(std::string_view name) const {
    return widgetOf<Button>(name);
}

vantrel::engine::Point MenuScene::centringOffset() {
    const vantrel::ui::UIStyleArchive& archive = vantrel::ui::UIStyleArchive::instance();
    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    // A 1920 by 1080 screen with a 1280 by 720 design gives (320, 180); a screen smaller than the
    // design gives negative values.
    return {(screen.width - archive.getDesignWidth()) * 0.5f,
            (screen.height - archive.getDesignHeight()) * 0.5f};
}

Button& MenuScene::bindButton(ButtonHover& hover, std::shared_ptr<vantrel::engine::Invocation> tap,
                              Highlight highlight) {
    Button& bound = button(hover.button());
    bound.setOnClick(std::move(tap));
    bound.setOnHoverEnter(makeClassInvocation(&hover, &ButtonHover::enter));
    bound.setOnHoverLeave(makeClassInvocation(&hover, &ButtonHover::leave));
    // The button itself stays invisible; the interface file's images show it.
    bound.setOpacity(0.0f);
    // The hover handlers hold a pointer to the ButtonHover, which therefore has to live as long as
    // the button's handlers can fire.
    hover.attach(*this);
    // With Highlight::asTheFileGivesIt the highlight keeps the opacity the file gave it.
    if (highlight == Highlight::hide) {
        image(hover.button() + "_hover").setOpacity(0.0f);
    }
    return bound;
}

void MenuScene::standTopOnShortScreen() {
    const vantrel::engine::Point at = getUIRoot().getPosition();
    // Only a root above the screen's top, meaning a screen shorter than the design, is moved;
    // taller screens stay centred.
    if (at.y < 0.0f) {
        getUIRoot().setPosition(at.x, 0.0f);
    }
}

void MenuScene::centerCogs(const std::vector<std::string_view>& names) const {
    for (std::string_view name : names) {
        image(name).centerAnchor();
    }
}

StretchedImage& MenuScene::coverScreenWith(Image& original) {
    const vantrel::platform::DisplayMode& screen = vantrel::platform::currentDisplayMode;
    StretchedImage& copy = *getUIRoot().addChild(
        std::make_unique<StretchedImage>(screen.width, screen.height, original.getTexture()));
    original.setOpacity(0.0f);
    // It takes the original's place in the z order, so the widgets drawn over the original also
    // stand over the copy.
    reorder(copy, original.getZ());
    const vantrel::engine::Point offset = centringOffset();
    // With a centring offset of (320, 180) the copy stands at (-320, -180) relative to the root.
    copy.setPosition(-offset.x, -offset.y);
    return copy;
}

void MenuScene::fadeIn(float seconds) {
    vantrel::animation::fadeInterfaceIn(*this, getUIRoot(), seconds);
}

Image& MenuScene::addSliderLevelBar(const vantrel::ui::UINode& slider, float dy) {
    Image& bar = *getUIRoot().addChild(std::make_unique<Image>(image("slider_level").getTexture()));
    bar.setPosition(slider.getPosition().x, slider.getPosition().y + dy);
    // A tenth below the slider's z, so the bar is drawn just behind it.
    reorder(bar, slider.getZ() - 0.1f);
    return bar;
}

void MenuScene::turnTo(Image& cog, float angle) {
    if (cog.getAngle() != angle) {
        cog.setAngle(angle);
    }
}

void MenuScene::playFirstIdle(
    std::span<const std::shared_ptr<vantrel::audio::AudioSource>> sounds) {
    if (std::ranges::any_of(sounds, [](const auto& sound) { return sound == nullptr; })) {
        return;
    }
    for (const auto& sound : sounds) {
        // The first idle sound plays and the search stops; with all of them playing, none is
        // started.
        if (sound->getState() != vantrel::audio::AudioSourceState::playing) {
            sound->play();
            return;
        }
    }
}

void MenuScene::fadeOut(float seconds, std::shared_ptr<vantrel::engine::Invocation> completion) {
    vantrel::animation::fadeInterfaceOut(*this, getUIRoot(), seconds, std::move(completion));
}

void MenuScene::fadeOutFromHere(float seconds,
                                std::shared_ptr<vantrel::engine::Invocation> completion) {
    // The page's opacity is animated to 0 over the given seconds from its present value, and then
    // the completion runs.
    addAnimation(vantrel::animation::InterfaceFade<vantrel::ui::UIRoot>::create(
        &getUIRoot(), 0.0f, seconds, std::move(completion)));
}

void MenuScene::post(std::string_view state, vantrel::fsm::FSMRequestType kind) const {
    frontEnd_.requests.postRequest(state, kind);
}

void MenuScene::postPop() const {
    // A pop carries no state name; the request only asks for a Pop.
    frontEnd_.requests.postPopRequest(vantrel::fsm::FSMRequestType::Pop);
}

}  // namespace tav::scenes
