/*
 * A door's motion runs on state_ and nextState_: activate() starts a motion from rest or, during a
 * motion, only sets where it goes once it ends. update() runs the layers' frames and, when the
 * first layer reaches its last frame or frame 0, settles or turns back and flips every layer's
 * direction.
 */
#include "elements/object_door.h"

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "logging/assertion.h"

ObjectDoor::ObjectDoor(const ObjectObstacle& prototype, vantrel::audio::AudioSystem& audio)
    : ObjectObstacle(prototype), sound_(audio.createSource("audio/sfx/door.wav", false, 1.0f, {})) {
    // update() and bindBody() use layer 0.
    VANTREL_ASSERT(getLayerCount() > 0);
}

ObjectDoor::~ObjectDoor() = default;

void ObjectDoor::reset() {
    state_ = State::closed;
    nextState_ = State::opening;
    for (const auto& layer : getLayers()) {
        layer->setFrame(0);
        layer->setReverse(false);
    }
    if (sound_ != nullptr) {
        sound_->stop();
    }
}

void ObjectDoor::activate() {
    switch (state_) {
        case State::open:
            state_ = nextState_ = State::closing;
            playSound();
            break;
        case State::opening:
            nextState_ = State::closing;
            break;
        case State::closed:
            state_ = nextState_ = State::opening;
            playSound();
            break;
        case State::closing:
            nextState_ = State::opening;
            break;
    }
}

void ObjectDoor::update(float dt) {
    // The body follows the node even while the door is at rest.
    moveStaticBodyToSprite();
    if (state_ != State::opening && state_ != State::closing) {
        return;
    }
    for (const auto& layer : getLayers()) {
        layer->update(dt);
    }
    const LayerObject& first = getLayer(0);
    // With 10 frames an opening ends at frame 9; if activate() came meanwhile, nextState_ is
    // closing and the door starts closing at once, without a sound, since only activate() plays
    // it.
    if (state_ == State::opening && first.getCurrentFrame() == first.getFrameCount() - 1) {
        state_ = nextState_ == State::opening ? State::open : State::closing;
        setReverse(true);
    } else if (state_ == State::closing && first.getCurrentFrame() == 0) {
        state_ = nextState_ == State::closing ? State::closed : State::opening;
        setReverse(false);
    }
}

void ObjectDoor::bindBody(b2Body* body) {
    const b2Body* boundBody = body_;
    VANTREL_ASSERT(boundBody == NULL);
    getLayer(0).attachToBody(body);
    body_ = body;
    for (const auto& layer : getLayers()) {
        layer->setFrame(0);
    }
}

void ObjectDoor::playSound() {
    if (sound_ != nullptr) {
        sound_->play();
    }
}

void ObjectDoor::setReverse(bool reverse) {
    for (const auto& layer : getLayers()) {
        layer->setReverse(reverse);
    }
}
