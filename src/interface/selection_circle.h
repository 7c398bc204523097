#pragma once

#include <cstdint>
#include <memory>

#include "engine/scene_graph/point.h"
#include "level/level_widgets.h"
#include "ui/image.h"
#include "ui/ui_node.h"

namespace vantrel::audio {
class AudioSource;
}  // namespace vantrel::audio

class Alembic;

// The frame of a non-rotatable apparatus: its texture over 300 x 300 as a 3 x 3 grid whose
// corners keep their texels and whose 2-texel middles stretch.
class StretchableSquare final : public vantrel::ui::Image {
  public:
    static constexpr float kSize = 300.0f;
    static constexpr const char* kImageFile = "menu/game_ui/square_control_complete.png";

    StretchableSquare();
    void drawSelf() override;
};

// The control around the apparatus the player picked: drag near its centre to move it, on the
// ring to turn it (rotatable apparatus only: those show two rings, the others a square), double
// click near the centre to give it back to the stock. It lives in screen coordinates (y down)
// and follows the apparatus, which lives in the world (y up), through its owner.
class SelectionCircle final : public vantrel::ui::UINode, public ApparatusSelection {
  public:
    // What the circle asks of the level it sits in.
    class Owner {
      public:
        virtual vantrel::engine::Point worldToScreen(const vantrel::engine::Point& world) const = 0;
        virtual vantrel::engine::Point screenToWorld(
            const vantrel::engine::Point& screen) const = 0;
        virtual float cameraZoom() const = 0;
        // The apparatus turns ghostly while it overlaps others; keepGhostState leaves a ghost a
        // ghost and changes only the tint.
        virtual void checkPlacement(Alembic& apparatus, bool keepGhostState) = 0;
        // The apparatus turned to the node angle, then judged.
        virtual void turn(Alembic& apparatus, float degrees) = 0;
        // The apparatus let go: judged and brought back inside the level.
        virtual void release(Alembic& apparatus) = 0;
        // The apparatus leaves the level for the stock.
        virtual void returnToStock(Alembic& apparatus) = 0;

      protected:
        ~Owner() = default;
    };

    enum class Mode : std::uint8_t { move = 0, rotate = 1, idle = 2 };

    // The outer ring turns this far from the apparatus' own angle.
    static constexpr float kRingOffset = 45.0f;
    static constexpr const char* kOuterRingFile = "menu/game_ui/circle_control_moving.png";
    static constexpr const char* kInnerRingFile = "menu/game_ui/circle_control_fixed_internal.png";

    SelectionCircle();
    ~SelectionCircle() override;

    void setOwner(Owner* owner) { owner_ = owner; }

    // Shows the circle on the apparatus, or hides it for null.
    void attach(Alembic* apparatus) override;
    Alembic* getAlembic() const override { return apparatus_; }
    // The outer ring turns with an apparatus turned by other means (the keys).
    void turnIndicator(float degrees) override;
    vantrel::ui::UINode& widget() override { return *this; }
    void cancelDrag() override;
    // Every frame: follows the apparatus and the camera zoom.
    void update() override;
    // The point is in world coordinates, as the level's widget lookup passes it.
    vantrel::engine::Node* hitTest(const vantrel::engine::Point& world, float depth) override;

    Alembic* getApparatus() const { return apparatus_; }
    Mode getMode() const { return mode_; }
    vantrel::ui::Image& getOuterRing() const { return *outerRing_; }
    vantrel::ui::Image& getInnerRing() const { return *innerRing_; }
    StretchableSquare& getSquare() const { return *square_; }
    const std::shared_ptr<vantrel::audio::AudioSource>& getRemoveSound() const {
        return removeSound_;
    }
    // The scale that the zoom gives: 0.75 at zoom 0.5, growing by a third of the zoom.
    static float scaleForZoom(float zoom);

  private:
    void onPointerBegan(vantrel::input::InputEvent* event);
    void onPointerMoved(vantrel::input::InputEvent* event);
    void onDoubleClick(vantrel::input::InputEvent* event);
    void onRelease(vantrel::input::InputEvent* event);

    void applyScale();
    // Screen distance from the circle's centre.
    float distanceTo(float x, float y) const;
    // Degrees, screen space.
    float angleTo(float x, float y) const;
    float ringWidth() const;
    Owner& owner() const;

    Alembic* apparatus_ = nullptr;
    // Where the press found the apparatus: a cancelled drag puts it back there.
    vantrel::engine::Point positionAtPress_;
    float angleAtPress_ = 0.0f;
    float ringAngleAtPress_ = 0.0f;
    float pressAngle_ = 0.0f;
    vantrel::engine::Point grabOffset_;
    vantrel::ui::Image* outerRing_;
    vantrel::ui::Image* innerRing_;
    StretchableSquare* square_;
    std::shared_ptr<vantrel::audio::AudioSource> removeSound_;
    Owner* owner_ = nullptr;
    Mode mode_ = Mode::idle;
};
