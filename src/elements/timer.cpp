/*
 * Runs the timer. Each update counts incoming particles, moves the needle one stage while a batch
 * is advancing, and after the third batch opens the wall; once spent it only swallows input. The
 * marker's flash reads clock_ and lastInput_, which update keeps. reset returns the needle, wall
 * and counters, but keeps the clock and the colour.
 */
#include "elements/timer.h"

#include "Box2D/Dynamics/b2Body.h"
#include "actors/particle_filter.h"
#include "engine/scene_graph/node.h"
#include "logging/assertion.h"

namespace {

// The stages at which the needle rests until the next batch.
constexpr std::uint16_t firstRest = 5;
constexpr std::uint16_t lastRest = 10;
constexpr std::size_t wallLayer = 1;

}  // namespace

Timer::Timer() {
    // Placed timers cannot be dragged; the copy constructor sets the same.
    setMovable(false);
}

Timer::Timer(const Timer& prototype) : TimerAlembic(prototype) {
    setMovable(false);
}

std::unique_ptr<Alembic> Timer::clone() const {
    return std::unique_ptr<Alembic>(new Timer(*this));
}

void Timer::reset() {
    if (const auto& sound = getSound()) {
        sound->pause();
    }
    getLayer(0).setFrame(0);
    getSprite()->setOpacity(1.0f);
    if (b2Body* wall = getLayer(wallLayer).getBody()) {
        wall->SetActive(true);
    }
    count_ = 0;
    stage_ = 0;
    advancing_ = false;
}

void Timer::update(float dt) {
    clock_ += dt;
    ParticleQueue& taken = inputPolicy().inputQueue;
    if (stage_ == spentStage) {
        // Spent: what still comes in is consumed at once rather than piling up.
        taken.clear();
        if (const auto& sound = getSound()) {
            sound->stop();
        }
        return;
    }
    flash();
    followBody();
    // One stage per call: from 0 the needle takes five updates to rest at 5, five more to rest at
    // 10, and one more to reach 11.
    if (advancing_) {
        if (const auto& sound = getSound()) {
            const vantrel::engine::Point at = getSprite()->getWorldPosition();
            sound->setPosition({at.x, at.y});
            sound->play();
        }
        ++stage_;
        getLayer(0).setFrame(stage_);
        if (stage_ == firstRest || stage_ == lastRest) {
            advancing_ = false;
        }
    }
    // A batch completed here starts moving the needle on the next update, because the advancing
    // step above has already run.
    count_ = static_cast<std::uint16_t>(count_ + taken.size());
    // Particles beyond the batch are lost: a count of 4 plus 5 taken gives 9, which resets to 0,
    // not 3.
    if (count_ >= batch) {
        count_ = 0;
        advancing_ = true;
        // Only the third batch, met with the needle resting at 10, opens the wall; advancing then
        // carries the stage to 11, the spent stage.
        if (stage_ == lastRest) {
            openWall();
        }
    }
    step();
    updateEmptyState();
    // lastInput_ records when particles last arrived, which restarts the marker's flash.
    if (!taken.empty()) {
        lastInput_ = clock_;
        taken.clear();
    }
}

void Timer::flash() {
    if (marker_ == nullptr) {
        return;
    }
    const float elapsed = clock_ - lastInput_;
    const float offset = elapsed - 0.25f;
    // A parabola over half a second: elapsed 0 gives 1 - 16 x 0.0625 = 0, 0.25 gives 1, 0.5 gives
    // 0 again, and later stays 0. A lastInput_ of -20 keeps the marker dark at the start.
    marker_->setOpacity(elapsed <= 0.5f ? 1.0f - 16.0f * offset * offset : 0.0f);
}

void Timer::openWall() {
    // The timer's own sprite vanishes along with the wall.
    getSprite()->setOpacity(0.0f);
    if (const auto& sound = getSound()) {
        sound->pause();
    }
    if (b2Body* wall = getLayer(wallLayer).getBody()) {
        wall->SetActive(false);
    }
}

void Timer::setColour(ParticleColor colour) {
    // A colour is a mask of three bits; the marker and the level file know no other.
    VANTREL_ASSERT(colour <= color_white && "a timer's colour is 0 to 7");
    // Every port gets the same colour; getColour reads it back from port 1.
    inputPolicy().portColours.fill(colour);
    if (marker_ != nullptr) {
        marker_->setColor(particleColorRGBA(colour));
    }
}

void Timer::setColourMarker(vantrel::engine::Node* marker) {
    marker_ = marker;
    // Applies the current colour again so the new marker is tinted at once.
    setColour(getColour());
}

void Timer::setParam(std::span<const std::uint8_t> bytes) {
    // Empty parameters keep the current colour.
    if (!bytes.empty()) {
        setColour(static_cast<ParticleColor>(bytes[0]));
    }
}

void Timer::getParam(std::vector<std::uint8_t>& bytes) const {
    // Writes the one byte that setParam reads back.
    bytes.push_back(getColour());
}
