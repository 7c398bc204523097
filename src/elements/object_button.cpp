/*
 * Buttons are worked through press(), which stamps the time and may trigger the linked object, and
 * update(), which releases a due button and turns every layer to frame 1 or 0 only when the
 * pressed state differs from the shown one. trigger() activates the target and plays the sound at
 * the button; the two parameter bytes hold the particle and latching flags.
 */
#include "elements/object_button.h"

#include "Box2D/Dynamics/b2Body.h"
#include "Box2D/Dynamics/b2World.h"
#include "audio/audio_source.h"
#include "elements/physics_db.h"
#include "engine/scene_graph/node.h"

ObjectButton::ObjectButton() {
    setKind(GameObjectKind::button);
    setMovable(false);
}

// Members other than the base take their default initialisers, so userData_ points at this new
// button, not at the prototype.
ObjectButton::ObjectButton(const ObjectButton& prototype) : Alembic(prototype) {
    setKind(GameObjectKind::button);
    setMovable(false);
}

std::unique_ptr<Alembic> ObjectButton::clone() const {
    return std::unique_ptr<Alembic>(new ObjectButton(*this));
}

void ObjectButton::reset() {
    set(pressed | triggered | shownPressed, false);
    setMovable(false);
    for (const auto& layer : getLayers()) {
        layer->setFrame(0);
    }
    // clock_ - lastPress_ starts at 20, over springBack, so a button that update() may release
    // pops up at its first update.
    lastPress_ = -20.0f;
    clock_ = 0.0f;
}

void ObjectButton::update(float dt) {
    clock_ += dt;
    // update() never pops up a latching button that only objects press. Pressed at clock 5.0, a
    // button is still down at 8.0 (3.0 is not more than 3) and pops up at the first update after
    // that.
    if ((!isLatching() || isParticleOperated()) && clock_ - lastPress_ > springBack) {
        release();
    }
    const bool shown = (state_ & shownPressed) != 0;
    if (isPressed() != shown) {
        for (const auto& layer : getLayers()) {
            layer->setFrame(isPressed() ? 1 : 0);
        }
        set(shownPressed, isPressed());
    }
    followBody();
}

void ObjectButton::addToWorld(b2World& world) {
    const auto layers = getLayers();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        if (physics_db::find(layers[i]->getName()) == nullptr) {
            continue;
        }
        const b2BodyDef definition;
        b2Body* body = world.CreateBody(&definition);
        layers[i]->attachToBody(body);
        if (i != 0) {
            continue;
        }
        for (b2Fixture* fixture = body->GetFixtureList(); fixture != nullptr;
             fixture = fixture->GetNext()) {
            fixture->SetUserData(static_cast<FixtureUserData*>(&userData_));
        }
    }
    for (const auto& layer : layers) {
        layer->setFrame(0);
    }
}

void ObjectButton::press() {
    // A latching button triggers only on its first press until release() clears triggered; any
    // other triggers on every press.
    if (!isLatching() || !isTriggered()) {
        set(triggered, true);
        trigger();
    }
    set(pressed, true);
    lastPress_ = clock_;
}

void ObjectButton::release() {
    set(pressed, false);
    if (isTriggered() && isParticleOperated() && isLatching()) {
        set(triggered, false);
        trigger();
    }
}

void ObjectButton::trigger() {
    if (GameObject* target = getTarget()) {
        target->activate();
    }
    const auto& sound = getSound();
    if (sound != nullptr && sound->getState() != vantrel::audio::AudioSourceState::playing) {
        const vantrel::engine::Point at = getSprite()->getWorldPosition();
        sound->setPosition({at.x, at.y});
        sound->play();
    }
}

void ObjectButton::setParam(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 1) {
        set(particleOperated, bytes[0] != 0);
    }
    if (bytes.size() >= 2) {
        set(latching, bytes[1] != 0);
    }
}

void ObjectButton::getParam(std::vector<std::uint8_t>& bytes) const {
    bytes.push_back(isParticleOperated() ? 1 : 0);
    bytes.push_back(isLatching() ? 1 : 0);
}
