/*
 * Draws and drives the selection circle over the apparatus picked in a level: rings for one that
 * turns, a stretched square for one that does not. attach places it and update keeps it over the
 * apparatus as the camera moves. A press chooses between moving and turning, and each pointer move
 * then acts through the Owner. Release hands the apparatus to the Owner, and a double click near
 * the centre returns it to the stock. cancelDrag restores the position and angles saved at the
 * press.
 */
#include "interface/selection_circle.h"

#include <cmath>

#include "audio/audio_source.h"
#include "audio/audio_system.h"
#include "elements/alembic.h"
#include "engine/runtime/class_invocation.h"
#include "graphics/renderer.h"
#include "graphics/texture.h"
#include "input/input_event.h"
#include "interface/interface_texture.h"
#include "logging/assertion.h"

using vantrel::input::InputEvent;

namespace {

// Degrees in a radian, 180 / π.
constexpr float kDegreesPerRadian = 57.29578f;
// Corners and edges keep 63 texels; the 2 between them stretch.
constexpr float kSquareEdge = 63.0f;
constexpr float kSquareMiddle = 2.0f;

}  // namespace

// Anchored at its centre so the square sits on the circle's position.
StretchableSquare::StretchableSquare() : Image(loadInterfaceTexture(kImageFile)) {
    setAnchor(kSize * 0.5f, kSize * 0.5f);
}

void StretchableSquare::drawSelf() {
    const std::shared_ptr<vantrel::graphics::Texture>& texture = getTexture();
    if (!texture) {
        return;
    }
    vantrel::graphics::Renderer::instance().drawStretchedTextureAlpha(
        getOpacity(), matrix_, texture, {0.0f, 0.0f, texture->imageWidth, texture->imageHeight},
        {0.0f, 0.0f, kSize, kSize}, {kSquareEdge, kSquareEdge, kSquareMiddle, kSquareMiddle});
}

SelectionCircle::SelectionCircle()
    : outerRing_(
          addChild(std::make_unique<vantrel::ui::Image>(loadInterfaceTexture(kOuterRingFile)))),
      innerRing_(
          addChild(std::make_unique<vantrel::ui::Image>(loadInterfaceTexture(kInnerRingFile)))),
      square_(addChild(std::make_unique<StretchableSquare>())),
      removeSound_(vantrel::audio::AudioSystem::instance().createSource(
          "audio/sfx/remove_alembic.wav", false, 1.0f, {0.0f, 0.0f})) {
    outerRing_->centerAnchor();
    innerRing_->centerAnchor();
    innerRing_->setZ(-0.1f);
    // Hidden until attach shows it; hitTest refuses the circle while it is not fully opaque.
    setOpacity(0.0f);

    using Method = void (SelectionCircle::*)(InputEvent*);
    const std::pair<vantrel::input::InputEventType, Method> handlers[] = {
        {vantrel::input::kPointerBegan, &SelectionCircle::onPointerBegan},
        {vantrel::input::kPointerMoved, &SelectionCircle::onPointerMoved},
        {vantrel::input::kDoubleClick, &SelectionCircle::onDoubleClick},
    };
    for (const auto& [type, method] : handlers) {
        findHandler(type) = vantrel::engine::makeClassInvocation<SelectionCircle, InputEvent*>(
            this, method, nullptr);
    }
    // Events without a handler of their own go to onRelease.
    setDefaultHandler(vantrel::engine::makeClassInvocation<SelectionCircle, InputEvent*>(
        this, &SelectionCircle::onRelease, nullptr));
}

SelectionCircle::~SelectionCircle() {
    removeSound_.reset();
}

// Linear in the zoom: 0.5 gives 0.75, 1 gives about 0.917 and 2 about 1.25.
float SelectionCircle::scaleForZoom(float zoom) {
    return (zoom - 0.5f) * 0.333f + 0.75f;
}

SelectionCircle::Owner& SelectionCircle::owner() const {
    VANTREL_ASSERT(owner_ != nullptr && "scene");
    return *owner_;
}

void SelectionCircle::applyScale() {
    const float scale = scaleForZoom(owner().cameraZoom());
    if (scale != getScale()) {
        setScale(scale);
    }
}

float SelectionCircle::ringWidth() const {
    return outerRing_->getTexture() ? outerRing_->getTexture()->imageWidth : 0.0f;
}

float SelectionCircle::distanceTo(float x, float y) const {
    const vantrel::engine::Point centre = getWorldPosition();
    return std::hypot(x - centre.x, y - centre.y);
}

float SelectionCircle::angleTo(float x, float y) const {
    const vantrel::engine::Point centre = getWorldPosition();
    return std::atan2(y - centre.y, x - centre.x) * kDegreesPerRadian;
}

void SelectionCircle::attach(Alembic* apparatus) {
    apparatus_ = apparatus;
    if (apparatus == nullptr) {
        setOpacity(0.0f);
        return;
    }
    setOpacity(1.0f);
    vantrel::engine::Node& sprite = *apparatus->getSprite();
    const vantrel::engine::Point screen = owner().worldToScreen(sprite.getPosition());
    setPosition(screen.x, screen.y);

    // The ring angle and the sprite angle add up to kRingOffset; onPointerMoved turns the
    // apparatus to kRingOffset minus the ring angle, keeping that sum.
    const float ringAngle = kRingOffset - sprite.getAngle();
    ringAngleAtPress_ = ringAngle;
    outerRing_->setAngle(ringAngle);

    // A rotatable apparatus shows both rings and no square; any other shows only the square.
    const float rings = apparatus->isRotatable() ? 1.0f : 0.0f;
    innerRing_->setOpacity(rings);
    outerRing_->setOpacity(rings);
    square_->setOpacity(1.0f - rings);
    applyScale();
}

void SelectionCircle::turnIndicator(float degrees) {
    outerRing_->setAngle(outerRing_->getAngle() + degrees);
}

void SelectionCircle::update() {
    if (apparatus_ != nullptr) {
        const vantrel::engine::Point screen =
            owner().worldToScreen(apparatus_->getSprite()->getPosition());
        if (screen.x != getX() || screen.y != getY()) {
            setPosition(screen.x, screen.y);
        }
    }
    applyScale();
}

vantrel::engine::Node* SelectionCircle::hitTest(const vantrel::engine::Point& world, float) {
    if (apparatus_ == nullptr || getOpacity() < 1.0f) {
        return nullptr;
    }
    const vantrel::engine::Point screen = owner().worldToScreen(world);
    // Rings catch within 0.6 of the ring width and the square within half its side, both scaled: a
    // ring width of 200 at scale 1 gives a radius of 120.
    const float radius = apparatus_->isRotatable() ? 0.6f * ringWidth() * getScale()
                                                   : StretchableSquare::kSize * 0.5f * getScale();
    return distanceTo(screen.x, screen.y) < radius ? this : nullptr;
}

void SelectionCircle::onPointerBegan(InputEvent* event) {
    if (apparatus_ != nullptr) {
        // Saved for cancelDrag, which puts the apparatus back here.
        positionAtPress_ = apparatus_->getSprite()->getPosition();
        angleAtPress_ = apparatus_->getSprite()->getAngle();
    }
    // Presses within a tenth of the ring width of the centre move; farther out they turn a
    // rotatable apparatus. With a ring width of 200, a press within 20 of the centre moves.
    const bool onRing = distanceTo(event->x, event->y) >= 0.1f * ringWidth();
    mode_ =
        onRing && apparatus_ != nullptr && apparatus_->isRotatable() ? Mode::rotate : Mode::move;
    if (mode_ == Mode::move) {
        // The pointer's offset from the centre, kept so the circle does not jump under it while
        // moving.
        grabOffset_ = {event->x - getX(), event->y - getY()};
    }
    VANTREL_ASSERT(owner_ != nullptr && "scene");
    pressAngle_ = angleTo(event->x, event->y);
    ringAngleAtPress_ = outerRing_->getAngle();
}

void SelectionCircle::onPointerMoved(InputEvent* event) {
    Owner& level = owner();
    if (apparatus_ == nullptr) {
        return;
    }
    vantrel::engine::Node& sprite = *apparatus_->getSprite();
    if (mode_ == Mode::rotate) {
        // The ring follows the pointer's sweep since the press: pressed at 30° with the ring at
        // 10°, the pointer at 50° sets the ring to 30°.
        const float ringAngle = angleTo(event->x, event->y) - pressAngle_ + ringAngleAtPress_;
        outerRing_->setAngle(ringAngle);
        level.turn(*apparatus_, kRingOffset - ringAngle);
    } else if (mode_ == Mode::move) {
        // The apparatus shows as a ghost while dragged, and checkPlacement is told to keep that
        // state.
        apparatus_->setGhost();
        setPosition(event->x - grabOffset_.x, event->y - grabOffset_.y);
        const vantrel::engine::Point world = level.screenToWorld(getPosition());
        sprite.setPosition(world.x, world.y);
        level.checkPlacement(*apparatus_, true);
    }
}

void SelectionCircle::onRelease(InputEvent*) {
    if (apparatus_ != nullptr) {
        owner().release(*apparatus_);
    }
    applyScale();
    mode_ = Mode::idle;
    setOpacity(1.0f);
}

void SelectionCircle::cancelDrag() {
    if (mode_ == Mode::idle) {
        return;
    }
    if (apparatus_ != nullptr) {
        vantrel::engine::Node& sprite = *apparatus_->getSprite();
        sprite.setPosition(positionAtPress_.x, positionAtPress_.y);
        sprite.setAngle(angleAtPress_);
        outerRing_->setAngle(ringAngleAtPress_);
    }
    // Let go where the press found it; the circle goes back over it at once, since a level
    // under the pause menu does not update it.
    onRelease(nullptr);
    update();
}

void SelectionCircle::onDoubleClick(InputEvent* event) {
    // Only a double click within a quarter of the ring width of the centre removes the apparatus.
    if (apparatus_ == nullptr || distanceTo(event->x, event->y) >= 0.25f * ringWidth()) {
        return;
    }
    // A sound still playing is stopped first so that it starts over.
    if (removeSound_->getState() == vantrel::audio::AudioSourceState::playing) {
        removeSound_->stop();
    }
    removeSound_->play();
    owner().returnToStock(*apparatus_);
    setOpacity(0.0f);
    // returnToStock frees the apparatus, so the pointer is dropped and the circle hidden at once.
    apparatus_ = nullptr;
    mode_ = Mode::idle;
}
