#pragma once

#include "engine/scene_graph/point.h"
#include "math/rect.h"

namespace vantrel::engine {

// The level's 2-D camera: the world point at the centre of the view, a zoom between limits,
// world bounds the view stays inside, and inertial scrolling after a drag. The view shows
// view width / zoom by view height / zoom world units.
class Camera {
  public:
    // Property tags through which the tweens drive the camera's setters, so the camera's
    // limits have the last word.
    struct property_position_ {
        using Owner = Camera;
        using Value = Point;
        static Point read(const Camera& camera) { return camera.getPosition(); }
        static void write(Camera& camera, const Point& value) {
            camera.setPosition(value.x, value.y);
        }
    };
    struct property_zoom_ {
        using Owner = Camera;
        using Value = float;
        static float read(const Camera& camera) { return camera.getZoom(); }
        static void write(Camera& camera, float value) { camera.setZoom(value); }
    };

    // Takes the view's width and height; centred on the view, zoom 1, unbounded.
    explicit Camera(const math::Rect& view);
    virtual ~Camera() = default;

    // Clamped to [minimum zoom, maximum zoom], then the position is clamped to the bounds.
    void setZoom(float zoom);
    // Keeps the old position as the previous one, then clamps the new one to the bounds.
    void setPosition(float x, float y);
    // Bounds have y at their top edge: x .. x + width by y - height .. y. Raises the minimum
    // zoom when the view at the minimum zoom would not fit; moves nothing.
    void setBounds(const math::Rect& bounds);
    // Once a frame: measures the drag velocity while dragging, else glides and decays.
    void update(float dt);

    // A drag measures the velocity from the moves; its end lets the camera glide on.
    void beginDrag();
    void endDrag();

    Point worldToView(const Point& world) const;
    Point viewToWorld(const Point& view) const;
    // Column-major 4 x 4 model-view matrix: scales by the zoom, then centres the position.
    void getMatrix(float out[16]) const;

    float getZoom() const { return zoom_; }
    float getX() const { return x_; }
    float getY() const { return y_; }
    Point getPosition() const { return {x_, y_}; }
    Point getPreviousPosition() const { return {previousX_, previousY_}; }
    Point getVelocity() const { return {velocityX_, velocityY_}; }
    void setVelocity(float x, float y);
    bool isDragging() const { return dragging_; }
    float getMinimumZoom() const { return minimumZoom_; }
    void setMinimumZoom(float zoom) { minimumZoom_ = zoom; }
    float getMaximumZoom() const { return maximumZoom_; }
    void setMaximumZoom(float zoom) { maximumZoom_ = zoom; }
    float getScale() const { return scale_; }
    void setScale(float scale) { scale_ = scale; }
    float getViewWidth() const { return viewWidth_; }
    float getViewHeight() const { return viewHeight_; }
    void setViewSize(float width, float height);
    const math::Rect& getBounds() const { return bounds_; }

  private:
    struct ClampedAxes {
        bool x = false;
        bool y = false;
    };
    ClampedAxes clampToBounds();

    float previousX_ = 0.0f;
    float previousY_ = 0.0f;
    float velocityX_ = 0.0f;
    float velocityY_ = 0.0f;
    float minimumZoom_ = 0.05f;
    float maximumZoom_ = 2.0f;
    float scale_;
    bool dragging_ = false;
    float zoom_ = 1.0f;
    float x_;
    float y_;
    float viewWidth_;
    float viewHeight_;
    math::Rect bounds_{-1.7014117e38f, 1.7014117e38f, 3.4028235e38f, 3.4028235e38f};
};

}  // namespace vantrel::engine
