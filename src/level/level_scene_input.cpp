// The player's hand in a level: pointer, pinch, wheel and keys, picking apparatus and judging
// where they were put.
#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "animations/animation.h"
#include "animations/eases.h"
#include "engine/runtime/class_invocation.h"
#include "input/input_event.h"
#include "input/input_manager.h"
#include "level/level_scene.h"
#include "logging/assertion.h"
#include "platform/linux/display_mode.h"
#include "ui/ui_node.h"

namespace {

using vantrel::engine::Point;
using vantrel::input::InputEvent;

// Touch gestures, with the second finger in the previous-point fields.
constexpr std::uint32_t kPinchBegan = 5;
constexpr std::uint32_t kPinchMoved = 6;
constexpr std::uint32_t kPinchEnded = 7;

// Added to or taken from the camera zoom once for each wheel event that carries a scroll.
constexpr float kWheelZoomStep = 0.1f;
// Metres an arrow key moves per key event.
constexpr float kVerticalKeyStep = 1.0f / 24.0f;
constexpr float kHorizontalKeyStep = 1.0f / 16.0f;
// Duration of the glide that checkBoundaries starts to pull an apparatus back inside the level.
constexpr float kGlideSeconds = 0.25f;
// Layer tints, RGBA.
constexpr std::uint32_t kBlockedTint = 0xFF0000FFu;
// checkPlacement puts kBlockedTint on every layer of an overlapping apparatus, and kFreeTint
// otherwise.
constexpr std::uint32_t kFreeTint = 0xFFFFFFFFu;

// Polls the key's current state in the InputManager singleton rather than reading the event, so
// handleKey sees whatever is held at that moment.
bool isDown(unsigned key) {
    return (vantrel::input::InputManager::instance().getKeyState(key) & vantrel::input::kIsDown) !=
           0;
}

// Euclidean length; the zero vector gives 0, which beginPinch and movePinch meet as a divisor.
float length(const Point& p) {
    return std::sqrt(p.x * p.x + p.y * p.y);
}

// The shift that brings the extent [low, high] inside [edgeLow, edgeHigh] on one axis, per
// corner, keeping the largest.
float shiftInside(const std::array<float, 4>& values, float edgeLow, float edgeHigh) {
    // Each value that sits on or past an edge asks for the shift to that edge. The largest in
    // magnitude wins, and of equal ones the earlier. With edges 0..10 and values -1, 2, 3, 11: -1
    // asks +1 and 11 asks -1, so +1 is returned. A result of 0 means every value lies within the
    // edges.
    float shift = 0.0f;
    for (const float v : values) {
        float needed = 0.0f;
        if (v >= edgeHigh) {
            needed = edgeHigh - v;
        } else if (v <= edgeLow) {
            needed = edgeLow - v;
        }
        if (std::fabs(needed) > std::fabs(shift)) {
            shift = needed;
        }
    }
    return shift;
}

}  // namespace

// Hit-tests the interface root at scale 1. A miss, or a hit on a node that is not a UINode, comes
// back as null.
vantrel::ui::UINode* LevelScene::widgetAt(const Point& point) {
    return dynamic_cast<vantrel::ui::UINode*>(getInterfaceRoot().hitTest(point, 1.0f));
}

// Rewrites the event's current and previous points into world coordinates in place, so code that
// reads the event after this call sees world points. Widgets receive the screen copy taken first.
// A widget holding the pointer gets the moves, pinches and the end until it is released.
void LevelScene::handleInputEvent(InputEvent* event) {
    // Widgets are laid out on the screen: they get the event as it came.
    InputEvent screenEvent = *event;
    const Point world = screenToWorld({event->x, event->y});
    const Point previousWorld = screenToWorld({event->previousX, event->previousY});
    event->x = world.x;
    event->y = world.y;
    event->previousX = previousWorld.x;
    event->previousY = previousWorld.y;

    switch (event->type) {
        case vantrel::input::kTap:
        case vantrel::input::kPointerBegan:
            pointerPressed(screenEvent, world);
            break;
        case vantrel::input::kPointerMoved:
            // A grabbed widget takes the move. Otherwise the camera pans only while a drag begun
            // in pointerPressed is in progress; for example, previous world x 5 and current x 6
            // move the camera's x by -1.
            if (grabbedWidget_ != nullptr) {
                grabbedWidget_->fireEvent(&screenEvent);
            } else if (camera_.isDragging()) {
                // The world point under the pointer stays under it.
                camera_.setPosition(camera_.getX() + previousWorld.x - world.x,
                                    camera_.getY() + previousWorld.y - world.y);
            }
            break;
        case vantrel::input::kPointerEnded:
            // The end goes to the widget holding the pointer, which is then released; with no such
            // widget it ends the camera drag.
            if (grabbedWidget_ == nullptr) {
                camera_.endDrag();
            } else {
                grabbedWidget_->fireEvent(&screenEvent);
                grabbedWidget_ = nullptr;
            }
            break;
        case kPinchBegan:
            if (grabbedWidget_ != nullptr) {
                grabbedWidget_->fireEvent(&screenEvent);
            } else {
                beginPinch(screenEvent);
            }
            break;
        case kPinchMoved:
            if (grabbedWidget_ != nullptr) {
                grabbedWidget_->fireEvent(&screenEvent);
            } else if (pinch_.active) {
                movePinch(screenEvent);
            }
            break;
        case kPinchEnded:
            // Cleared whatever holds the pointer, so the next pinch has to begin again.
            pinch_.active = false;
            break;
        // The widget under the point gets the double click and keeps the pointer. The exception is
        // the selection ring's widget, which is let go at once. No apparatus stays grabbed.
        case vantrel::input::kDoubleClick:
            grabbedWidget_ = widgetAt(world);
            grabbedAlembic_ = nullptr;
            if (grabbedWidget_ != nullptr) {
                grabbedWidget_->fireEvent(&screenEvent);
                if (selection_ != nullptr && grabbedWidget_ == &selection_->widget()) {
                    grabbedWidget_ = nullptr;
                }
            }
            break;
        case vantrel::input::kKey:
            handleKey();
            break;
        case vantrel::input::kWheel:
            // A zero previousX is taken as no scroll. A previousY at or above zero adds
            // kWheelZoomStep; a previousY below zero subtracts it.
            if (screenEvent.previousX != 0.0f) {
                const float step = screenEvent.previousY >= 0.0f ? kWheelZoomStep : -kWheelZoomStep;
                camera_.setZoom(camera_.getZoom() + step);
            }
            break;
        default:
            break;
    }
}

// Resolves a press in order: a widget under the point wins, then the topmost movable apparatus,
// and failing both the camera starts dragging. A tap that lands off the widget already holding the
// pointer is first sent to that widget as well; a pointer-began press is not.
void LevelScene::pointerPressed(InputEvent& screenEvent, const Point& world) {
    // The interface root is asked with the world point, as the selection ring expects it.
    vantrel::ui::UINode* widget = widgetAt(world);
    if (widget != grabbedWidget_ && grabbedWidget_ != nullptr &&
        screenEvent.type == vantrel::input::kTap) {
        grabbedWidget_->fireEvent(&screenEvent);
    }
    grabbedWidget_ = widget;
    // Set again only by grabAlembic below, so a press on a widget leaves no apparatus grabbed.
    grabbedAlembic_ = nullptr;
    if (widget != nullptr) {
        widget->fireEvent(&screenEvent);
    } else {
        const float zoom = camera_.getZoom();
        // Picking widens as the camera zooms out: at zoom 0.5 the hit-test scale is 2, and at zoom
        // 1 or above it stays 1.
        Alembic* picked = pickAlembic(world, zoom < 1.0f ? 1.0f / zoom : 1.0f);
        // Also called with null, which clears both grabs. A picked apparatus is raised to the
        // front of its siblings and its grab offset is stored.
        grabAlembic(world, picked);
        // On a miss the ring is attached to null, which hides it. On a hit, the ring's widget
        // takes the pointer and this press.
        if (selection_ != nullptr) {
            selection_->attach(picked);
            if (picked != nullptr) {
                grabbedWidget_ = &selection_->widget();
                grabbedWidget_->fireEvent(&screenEvent);
            }
        }
    }
    // Reached on a miss, and also when an apparatus was picked but no selection ring exists. Any
    // camera velocity is zeroed as the drag starts.
    if (grabbedWidget_ == nullptr) {
        camera_.beginDrag();
        camera_.setVelocity(0.0f, 0.0f);
    }
}

// Records the pinch's start: both fingers in screen coordinates, the zoom at that moment, the
// world point under their midpoint, and the distance and unit direction from the camera to that
// point. A midpoint that lies on the camera gives distance 0 and a zero direction.
void LevelScene::beginPinch(const InputEvent& screenEvent) {
    pinch_.first = {screenEvent.x, screenEvent.y};
    pinch_.second = {screenEvent.previousX, screenEvent.previousY};
    pinch_.active = true;
    pinch_.zoom = camera_.getZoom();
    pinch_.centre = screenToWorld(
        {(pinch_.first.x + pinch_.second.x) * 0.5f, (pinch_.first.y + pinch_.second.y) * 0.5f});
    const Point toCentre = {pinch_.centre.x - camera_.getX(), pinch_.centre.y - camera_.getY()};
    pinch_.distance = length(toCentre);
    pinch_.direction = pinch_.distance > 0.0f
                           ? Point{toCentre.x / pinch_.distance, toCentre.y / pinch_.distance}
                           : Point{};
}

void LevelScene::movePinch(const InputEvent& screenEvent) {
    // The zoom scales by the current finger spacing over the starting spacing. Fingers that began
    // 100 apart and are now 150 apart give ratio 1.5, so a starting zoom of 2 becomes 3.
    const float ratio =
        length({screenEvent.previousX - screenEvent.x, screenEvent.previousY - screenEvent.y}) /
        length({pinch_.second.x - pinch_.first.x, pinch_.second.y - pinch_.first.y});
    // Fingers that began on one point give no ratio: the zoom stays.
    if (!std::isnan(ratio)) {
        camera_.setZoom(ratio * pinch_.zoom);
    }
    // The pinch centre stays where it was on the screen.
    const float distance = pinch_.zoom / camera_.getZoom() * pinch_.distance;
    camera_.setPosition(pinch_.centre.x - pinch_.direction.x * distance,
                        pinch_.centre.y - pinch_.direction.y * distance);
}

// Returns the movable apparatus with the highest z whose sprite is hit, or null when none is hit.
Alembic* LevelScene::pickAlembic(const Point& world, float hitScale) const {
    Alembic* picked = nullptr;
    float pickedZ = -std::numeric_limits<float>::infinity();
    for (const std::unique_ptr<Alembic>& apparatus : apparatus_) {
        vantrel::engine::Node* sprite = apparatus->getSprite();
        if (!apparatus->isMovable() || sprite->hitTest(world, hitScale) == nullptr) {
            continue;
        }
        // Of equal z, the later one.
        if (picked == nullptr || sprite->getZ() >= pickedZ) {
            picked = apparatus.get();
            pickedZ = sprite->getZ();
        }
    }
    return picked;
}

// Clears the grabbed widget. With a null apparatus nothing stays grabbed and no sprite is touched.
void LevelScene::grabAlembic(const Point& world, Alembic* apparatus) {
    grabbedWidget_ = nullptr;
    grabbedAlembic_ = apparatus;
    if (apparatus == nullptr) {
        return;
    }
    vantrel::engine::Node* sprite = apparatus->getSprite();
    const Point at = sprite->getWorldPosition();
    // Pointer position minus the sprite's world position: a pointer at (3, 2) on a sprite at (2.5,
    // 1) gives (0.5, 1).
    grabOffset_ = {world.x - at.x, world.y - at.y};
    vantrel::engine::Node* parent = sprite->getParent();
    VANTREL_ASSERT(parent);
    // To the front of its siblings.
    sprite->removeFromParent();
    parent->addChild(sprite);
}

// The step comes from the first held key of Up, Down, Right and Left, in that order; with none
// held the step is zero. With nothing selected the step pans the camera. With a selection, Shift
// turns a rotatable apparatus one degree per event, Space moves it by the step, and otherwise the
// camera pans.
void LevelScene::handleKey() {
    Point step;
    if (isDown(vantrel::input::kKeyUp)) {
        step = {0.0f, kVerticalKeyStep};
    } else if (isDown(vantrel::input::kKeyDown)) {
        step = {0.0f, -kVerticalKeyStep};
    } else if (isDown(vantrel::input::kKeyRight)) {
        step = {kHorizontalKeyStep, 0.0f};
    } else if (isDown(vantrel::input::kKeyLeft)) {
        step = {-kHorizontalKeyStep, 0.0f};
    }
    Alembic* selected = selection_ != nullptr ? selection_->getAlembic() : nullptr;
    if (selected == nullptr) {
        camera_.setPosition(camera_.getX() + step.x, camera_.getY() + step.y);
        return;
    }
    vantrel::engine::Node* sprite = selected->getSprite();
    // Shift on an apparatus that cannot turn falls through to the Space test. Judging after a key
    // only retints the layers; the ghost state stays as it was.
    if (selected->isRotatable() && isDown(vantrel::input::kKeyShift)) {
        // On screen the apparatus turns clockwise with Right, the ring's indicator with it.
        float turn = 0.0f;
        if (isDown(vantrel::input::kKeyRight)) {
            turn = -1.0f;
        } else if (isDown(vantrel::input::kKeyLeft)) {
            turn = 1.0f;
        }
        if (turn != 0.0f) {
            sprite->setAngle(sprite->getAngle() + turn);
            selection_->turnIndicator(-turn);
        }
        checkPlacement(*selected, true);
    } else if (isDown(vantrel::input::kKeySpace)) {
        if (step.x != 0.0f || step.y != 0.0f) {
            sprite->setPosition(sprite->getX() + step.x, sprite->getY() + step.y);
        }
        checkPlacement(*selected, true);
    } else {
        camera_.setPosition(camera_.getX() + step.x, camera_.getY() + step.y);
    }
}

// Overlap alone decides the verdict. keepGhostState true only retints the layers; false also sets
// or clears the ghost state. A blocked apparatus is forced to full opacity.
void LevelScene::checkPlacement(Alembic& apparatus, bool keepGhostState) {
    const bool blocked = apparatus.overlapsOthers();
    if (!keepGhostState) {
        if (blocked) {
            apparatus.setGhost();
        } else {
            apparatus.clearGhost();
        }
    }
    for (const std::unique_ptr<LayerObject>& layer : apparatus.getLayers()) {
        layer->setColour(blocked ? kBlockedTint : kFreeTint);
    }
    if (blocked) {
        apparatus.getSprite()->setOpacity(1.0f);
    }
}

void LevelScene::checkBoundaries(Alembic& apparatus) {
    vantrel::engine::Node* sprite = apparatus.getSprite();
    sprite->updateTransform();
    const vantrel::math::Rect box = sprite->getBoundingBox(1.0f);
    const std::array<float, 8> corners = sprite->worldCorners(box);
    const vantrel::math::Rect& level = getLevelRect();
    const float dx = shiftInside({corners[0], corners[2], corners[4], corners[6]}, level.x,
                                 level.x + level.width);
    const float dy = shiftInside({corners[1], corners[3], corners[5], corners[7]},
                                 level.y - level.height, level.y);
    // Inside on both axes: there is nothing to pull back.
    if (dx == 0.0f && dy == 0.0f) {
        return;
    }
    // A grab on this apparatus is dropped so the pointer stops holding it while it glides.
    if (grabbedAlembic_ == &apparatus) {
        grabbedAlembic_ = nullptr;
        grabbedWidget_ = nullptr;
    }
    using Glide =
        vantrel::animation::Animation<vantrel::engine::Node, vantrel::animation::LinearEase,
                                      vantrel::engine::Node::property_position_>;
    // Glides the sprite by (dx, dy) over kGlideSeconds; glideEnded then judges it where it landed.
    std::shared_ptr<vantrel::animation::IAnimation> glide = Glide::create(
        sprite, kGlideSeconds,
        vantrel::engine::makeClassInvocation(this, &LevelScene::glideEnded, &apparatus),
        Point{sprite->getX() + dx, sprite->getY() + dy});
    // glides_ holds only weak references, since addAnimation owns the animation. Expired entries
    // are pruned before the new one is recorded.
    std::erase_if(glides_, [](const RunningGlide& running) { return running.animation.expired(); });
    glides_.push_back({&apparatus, glide});
    addAnimation(std::move(glide));
}

// Sets an absolute angle, then judges the placement with the ghost state updated.
void LevelScene::turnApparatus(Alembic& apparatus, float degrees) {
    apparatus.getSprite()->setAngle(degrees);
    checkPlacement(apparatus, false);
}

void LevelScene::releaseApparatus(Alembic& apparatus) {
    // The verdict is about where the apparatus was let go, not where the last step left its
    // bodies.
    apparatus.followBody();
    // Judged for overlap first, then pulled inside the level; a pull-back glide judges the
    // placement again when it ends.
    checkPlacement(apparatus, false);
    checkBoundaries(apparatus);
}

// Only a drag held by the selection ring is undone; any grabbed widget is released either way.
void LevelScene::cancelDrag() {
    if (selection_ != nullptr && grabbedWidget_ == &selection_->widget()) {
        selection_->cancelDrag();
    }
    grabbedWidget_ = nullptr;
}

void LevelScene::glideEnded(Alembic* apparatus) {
    checkPlacement(*apparatus, false);
}

// A null apparatus stops every glide; otherwise only that apparatus's glides stop. Each running
// glide is removed from the scene's animations, and every matching entry, expired or not, is
// dropped.
void LevelScene::stopGlides(const Alembic* apparatus) {
    std::erase_if(glides_, [this, apparatus](const RunningGlide& glide) {
        if (apparatus != nullptr && glide.apparatus != apparatus) {
            return false;
        }
        if (const auto running = glide.animation.lock()) {
            removeAnimation(running.get());
        }
        return true;
    });
}
