#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "common/small_object_allocator.h"
#include "engine/scene_graph/point.h"
#include "math/matrix_2x3.h"
#include "math/rect.h"

namespace vantrel::graphics {
class Filter;
class Layer;
}  // namespace vantrel::graphics

namespace vantrel::engine {

// Element of every drawn tree. Its transform (position, anchor, angle in degrees, uniform
// scale) is cached as a world matrix rebuilt lazily while drawing; its opacity multiplies down
// the tree for the duration of a draw; its children stay sorted by ascending z, which is back
// to front. Children belong to their parent: deleting a node deletes its subtree. Nodes come
// from the small-object allocator and go back to it.
class Node : public SmallObject {
  public:
    // Property tags through which the tweens read and write position, opacity and angle.
    struct property_position_ {
        using Owner = Node;
        using Value = Point;
        static Point read(const Node& node) { return node.getPosition(); }
        // Flags the matrix only when a coordinate changes.
        static void write(Node& node, const Point& value) { node.setPosition(value.x, value.y); }
    };
    struct property_opacity_ {
        using Owner = Node;
        using Value = float;
        static float read(const Node& node) { return node.getOpacity(); }
        static void write(Node& node, float value) { node.setOpacity(value); }
    };
    // Degrees.
    struct property_angle_ {
        using Owner = Node;
        using Value = float;
        static float read(const Node& node) { return node.getAngle(); }
        // Flags the matrix only when the angle changes.
        static void write(Node& node, float value) { node.setAngle(value); }
    };

    Node() = default;
    // Copies the fields but not the links: only for nodes outside any tree (prototypes).
    Node(const Node& other);
    Node& operator=(const Node&) = delete;
    // Unlinks the node from its parent, then deletes its children.
    virtual ~Node();

    // The draw area and the factor are only passed on to the children here; what they mean is
    // up to the subclasses and the callers.
    virtual bool isVisible(const math::Rect& area) const;
    // Local box {x, y = top edge, width, height}, holding the anchor and the children's boxes.
    virtual math::Rect getBoundingBox(float factor);
    // The local box's corners through the world matrix, as {min x, max y, width, height}.
    virtual math::Rect getTransformedBoundingBox();
    // Draws the subtree: this node, then its children from the first (back) to the last.
    virtual void draw(const math::Rect& area);
    virtual void drawSelf();
    // The node hit at a world point, or null. The base asks every child, topmost first, and
    // answers the first hit; every child still sees the point.
    virtual Node* hitTest(const Point& point, float factor);

    // Links the child in by z, behind the children of equal z (drawn after them, on top). The
    // parent deletes it with itself unless it is taken out first.
    void addChild(Node* child);
    // Hands a new node to this one and returns it for further set-up.
    template <class T>
    T* addChild(std::unique_ptr<T> child) {
        T* node = child.release();
        addChild(static_cast<Node*>(node));
        return node;
    }
    // Unlinks the node and returns its former parent (null when it had none, and then nothing
    // changes). The caller owns the node again.
    Node* removeFromParent();
    // Unlinks and deletes every child, from the first.
    void deleteChildren();
    std::uint32_t getChildCount() const;

    Node* getParent() const { return parent_; }
    Node* getFirstChild() const { return firstChild_; }
    Node* getLastChild() const { return lastChild_; }
    Node* getNextSibling() const { return nextSibling_; }
    Node* getPreviousSibling() const { return previousSibling_; }

    float getX() const { return x_; }
    float getY() const { return y_; }
    Point getPosition() const { return {x_, y_}; }
    float getAngle() const { return angle_; }
    float getScale() const { return scale_; }
    float getAnchorX() const { return anchorX_; }
    float getAnchorY() const { return anchorY_; }
    float getOpacity() const { return opacity_; }
    float getZ() const { return z_; }
    std::uint32_t getColor() const { return color_; }
    bool getVisibleFlag() const { return visible_; }

    // Transform setters flag the matrix for rebuilding only when the value changes.
    void setPosition(float x, float y);
    void setAngle(float degrees);
    void setScale(float scale);
    void setAnchor(float x, float y);
    // Opacity does not touch the matrix.
    void setOpacity(float opacity) { opacity_ = opacity; }
    // Re-sorts the node among its siblings at once, behind its new equals.
    void setZ(float z);
    // 0xRRGGBBAA, used by the subclasses that draw.
    void setColor(std::uint32_t rgba) { color_ = rgba; }
    void setVisible(bool visible) { visible_ = visible; }

    // Pushed on the renderer's filter stack while the node and its subtree draw.
    std::shared_ptr<graphics::Filter> getFilter() const;
    void setFilter(std::shared_ptr<graphics::Filter> filter);
    // The subtree is drawn into this render target and then composited.
    std::shared_ptr<graphics::Layer> getLayer() const;
    void setLayer(std::shared_ptr<graphics::Layer> layer);

    // The world matrix, valid after the transform update of the last draw.
    const math::Matrix2x3& getMatrix() const { return matrix_; }
    bool isDirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    // Rebuilds the world matrix when this node or its parent is flagged; the flag then stays
    // set until the end of this node's draw so that its children rebuild too.
    void updateTransform();

    // Own angle plus every ancestor's, in degrees.
    float getWorldAngle() const;
    // The position turned by the parent's world angle, plus the parent's world position minus
    // the parent's anchor. Scale is not taken into account.
    Point getWorldPosition() const;
    // The corners (x, y), (x + w, y), (x + w, y - h), (x, y - h) of a local box {x, y = top
    // edge, w, h} through the world matrix.
    std::array<float, 8> worldCorners(const math::Rect& box) const;

  protected:
    // The box's children part: each child's box scaled by the child's scale and moved by its
    // position, united in.
    math::Rect uniteChildBoxes(math::Rect box, float factor);
    // Stores a value that shapes the drawn geometry, flagging the matrix only when it changes.
    template <class T>
    void assignAndFlagChange(T& field, T value) {
        if (field != value) {
            field = value;
            dirty_ = true;
        }
    }
    // The node's colour with the alpha byte for drawing: the effective opacity x 255, truncated.
    std::uint32_t colorWithOpacity() const;
    // Another colour with that alpha byte.
    std::uint32_t colorWithOpacity(std::uint32_t colour) const;

    float x_ = 0.0f;
    float y_ = 0.0f;
    float opacity_ = 1.0f;
    float angle_ = 0.0f;
    float scale_ = 1.0f;
    std::uint32_t color_ = 0;
    float anchorX_ = 0.0f;
    float anchorY_ = 0.0f;
    float z_ = 0.0f;
    math::Matrix2x3 matrix_;
    bool dirty_ = true;
    bool visible_ = true;
    std::shared_ptr<graphics::Filter> filter_;
    std::shared_ptr<graphics::Layer> layer_;

  private:
    void unlink();

    Node* previousSibling_ = nullptr;
    Node* nextSibling_ = nullptr;
    Node* parent_ = nullptr;
    Node* firstChild_ = nullptr;
    Node* lastChild_ = nullptr;
};

}  // namespace vantrel::engine
