/*
 * Runs a modal yes/no question whose answer reaches the asker only through stored callbacks.
 * Activation resets the answer and the countdown, wires both buttons' clicks and hovers, and fades
 * the page in. The first click or the time-out claims the answer. A click fades out before the
 * chosen callback and the state pop run, while the time-out pops at once. Hover animations are
 * kept in members so that leaving a button can cancel them.
 */
#include "pages/yes_no_scene.h"

#include <utility>

#include "animations/builder.h"
#include "fsm/ui_scene_state.h"
#include "logging/assertion.h"
#include "math/strings.h"
#include "ui/button.h"
#include "ui/image.h"

namespace tav::scenes {

using vantrel::animation::Builder;
using vantrel::animation::GroupKind;
using vantrel::animation::LinearEase;
using vantrel::engine::makeClassInvocation;
using vantrel::engine::Node;

namespace {

constexpr float kFadeTime = 0.3f;

// Either callback may be unset; then the answer only closes the question.
void run(const std::shared_ptr<vantrel::engine::Invocation>& callback) {
    if (callback != nullptr) {
        callback->invoke();
    }
}

}  // namespace

YesNoScene::YesNoScene(std::string interfaceFile, FrontEnd& frontEnd)
    : MenuScene(std::move(interfaceFile), frontEnd) {}

// State is reset before the base activation so every showing starts unanswered with a full 5 s.
void YesNoScene::activate() {
    timeLeft_ = kTimeout;
    answered_ = false;
    timeoutActive_ = getInterfaceFile() == kResolutionFile;
    MenuScene::activate();
    vantrel::ui::Button& yes = button("yes_on_bt");
    yes.setOnClick(makeClassInvocation(this, &YesNoScene::onYes));
    yes.setOnHoverEnter(makeClassInvocation(this, &YesNoScene::onYesHoverEnter));
    yes.setOnHoverLeave(makeClassInvocation(this, &YesNoScene::onYesHoverLeave));
    // The highlighted buttons start invisible and only appear while hovered.
    yes.setOpacity(0.0f);
    vantrel::ui::Button& no = button("no_on_bt");
    no.setOnClick(makeClassInvocation(this, &YesNoScene::onNo));
    no.setOnHoverEnter(makeClassInvocation(this, &YesNoScene::onNoHoverEnter));
    no.setOnHoverLeave(makeClassInvocation(this, &YesNoScene::onNoHoverLeave));
    no.setOpacity(0.0f);
    coverScreenWith(image("bg_overlay"));
    fadeIn(kFadeTime);
}

void YesNoScene::update(double dt) {
    if (!timeoutActive_) {
        return;
    }
    timeLeft_ -= dt;
    // After a 5 s wait, about 300 updates of 1/60 s, the time-out marks the question answered so a
    // late click does nothing. It declines without the fade, popping before the no callback just
    // as decline does.
    if (timeLeft_ < 0.0) {
        timeoutActive_ = false;
        answered_ = true;
        postPop();
        run(noCallback_);
    }
}

YesNoScene& YesNoScene::of(GameFSM& fsm, std::string_view state) {
    auto* found = dynamic_cast<vantrel::fsm::UISceneState<YesNoScene>*>(
        fsm.root().findStateRecursive(vantrel::math::hashName(state)));
    // A state of that name that is not a yes/no question fails the cast, and so fails the
    // assertion as well.
    VANTREL_ASSERT(found != nullptr && "no question of that name in the game's tree");
    return found->scene();
}

void YesNoScene::setYesCallback(std::shared_ptr<vantrel::engine::Invocation> callback) {
    yesCallback_ = std::move(callback);
}

void YesNoScene::setNoCallback(std::shared_ptr<vantrel::engine::Invocation> callback) {
    noCallback_ = std::move(callback);
}

bool YesNoScene::takeAnswer() {
    if (answered_) {
        return false;
    }
    answered_ = true;
    timeoutActive_ = false;
    return true;
}

void YesNoScene::onYes() {
    if (takeAnswer()) {
        fadeOut(kFadeTime, makeClassInvocation(this, &YesNoScene::confirm));
    }
}

void YesNoScene::onNo() {
    if (takeAnswer()) {
        fadeOut(kFadeTime, makeClassInvocation(this, &YesNoScene::decline));
    }
}

void YesNoScene::confirm() {
    run(yesCallback_);
    postPop();
}

void YesNoScene::decline() {
    postPop();
    run(noCallback_);
}

void YesNoScene::hoverEnter(const char* name,
                            std::shared_ptr<vantrel::animation::IAnimation>& holder) {
    holder = Builder(GroupKind::parallel)
                 .animate<vantrel::ui::Button, LinearEase, Node::property_opacity_>(&button(name),
                                                                                    1.0f, 0.25f)
                 .build();
    // The holder keeps the fade so hoverLeave can remove it if the pointer leaves before the 0.25
    // s are up.
    addAnimation(holder);
}

void YesNoScene::hoverLeave(const char* name,
                            std::shared_ptr<vantrel::animation::IAnimation>& holder) {
    removeAnimation(holder.get());
    button(name).setOpacity(0.0f);
}

void YesNoScene::onYesHoverEnter() {
    hoverEnter("yes_on_bt", yesHover_);
}

void YesNoScene::onYesHoverLeave() {
    hoverLeave("yes_on_bt", yesHover_);
}

void YesNoScene::onNoHoverEnter() {
    hoverEnter("no_on_bt", noHover_);
}

void YesNoScene::onNoHoverLeave() {
    hoverLeave("no_on_bt", noHover_);
}

}  // namespace tav::scenes
