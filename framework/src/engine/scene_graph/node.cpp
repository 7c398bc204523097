/*
 * Implements the scene-graph node: a doubly linked child list kept in z order, a world matrix
 * rebuilt only when needed, and a recursive draw. The draw multiplies opacity down the tree and
 * wraps a subtree in filter and layer pushes. Setters flag dirty_. draw calls updateTransform,
 * which rebuilds this node's matrix when it or its parent is flagged, and keeps the flag set until
 * the children have drawn so that each of them rebuilds in turn. Corner mapping and hit tests read
 * the matrix cached by the last transform update.
 */
#include "engine/scene_graph/node.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_graph/layer.h"
#include "graphics/filter.h"
#include "graphics/renderer.h"
#include "logging/assertion.h"

namespace vantrel::engine {

namespace {

// The single-precision value of pi / 180 that every scene angle goes through.
constexpr float kDegreesToRadians = 0.017453292f;

}  // namespace

Node::Node(const Node& other)
    : x_(other.x_),
      y_(other.y_),
      opacity_(other.opacity_),
      angle_(other.angle_),
      scale_(other.scale_),
      color_(other.color_),
      anchorX_(other.anchorX_),
      anchorY_(other.anchorY_),
      z_(other.z_),
      matrix_(other.matrix_),
      dirty_(other.dirty_),
      visible_(other.visible_),
      filter_(other.filter_),
      layer_(other.layer_) {}

// The node is unlinked first so the parent's list never points at a deleted node; the children
// then find their parent link already cleared.
Node::~Node() {
    unlink();
    deleteChildren();
}

bool Node::isVisible(const math::Rect&) const {
    return visible_;
}

// With no children, the box is a zero-sized point at the anchor.
math::Rect Node::getBoundingBox(float factor) {
    return uniteChildBoxes({anchorX_, anchorY_, 0.0f, 0.0f}, factor);
}

math::Rect Node::uniteChildBoxes(math::Rect box, float factor) {
    for (Node* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        // A child's box is in its own units: its scale brings it into ours, as drawing does.
        const float scale = child->scale_;
        // This recurses, so each child's box already holds its own children. The child's angle
        // plays no part, so a rotated child's box is not turned.
        const math::Rect childBox = child->getBoundingBox(factor);
        const math::Rect placed = {childBox.x * scale + child->x_, childBox.y * scale + child->y_,
                                   childBox.width * scale, childBox.height * scale};
        box = math::Rect::unite(box, placed);
    }
    return box;
}

math::Rect Node::getTransformedBoundingBox() {
    updateTransform();
    // The result is the axis-aligned hull of the four mapped corners; for example, a 10 by 10 box
    // rotated 45 degrees gives about 14.14 on each side.
    const std::array<float, 8> corners = worldCorners(getBoundingBox(1.0f));
    float minX = corners[0];
    float maxX = corners[0];
    float minY = corners[1];
    float maxY = corners[1];
    for (std::size_t i = 2; i < corners.size(); i += 2) {
        minX = std::min(minX, corners[i]);
        maxX = std::max(maxX, corners[i]);
        minY = std::min(minY, corners[i + 1]);
        maxY = std::max(maxY, corners[i + 1]);
    }
    // y is the top edge, as in the local boxes, hence maxY.
    return {minX, maxY, maxX - minX, maxY - minY};
}

std::array<float, 8> Node::worldCorners(const math::Rect& box) const {
    std::array<float, 8> corners = {box.x,
                                    box.y,
                                    box.x + box.width,
                                    box.y,
                                    box.x + box.width,
                                    box.y - box.height,
                                    box.x,
                                    box.y - box.height};
    // Uses matrix_ as the last updateTransform left it; the matrix is not rebuilt here.
    matrix_.transformPoints(4, corners.data());
    return corners;
}

void Node::draw(const math::Rect& area) {
    updateTransform();
    // The own opacity is saved so the product can be undone. Children multiply by this node's
    // already multiplied value: 0.5 under 0.5 draws at 0.25.
    const float ownOpacity = opacity_;
    if (parent_ != nullptr) {
        opacity_ *= parent_->opacity_;
    }
    // The negated test stops a NaN opacity as well as zero and negative ones.
    if (!isVisible(area) || !(opacity_ > 0.0f)) {
        // The flag stays set, so the subtree rebuilds when it is next drawn.
        opacity_ = ownOpacity;
        return;
    }
    // The filter applies to the subtree's draws inside the layer, not to its composite.
    if (layer_) {
        // The target is pushed before the filter and popped after it, so the filter's draws land
        // in the layer.
        graphics::Renderer::instance().pushRenderTarget(layer_->getTarget());
    }
    if (filter_) {
        graphics::Renderer::instance().pushFilter(filter_);
    }
    drawSelf();
    for (Node* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        child->draw(area);
    }
    opacity_ = ownOpacity;
    // The flag is cleared only after the children have drawn, because their updateTransform reads
    // this node's flag.
    dirty_ = false;
    if (filter_) {
        graphics::Renderer::instance().popFilter();
    }
    if (layer_) {
        graphics::Renderer::instance().popRenderTarget();
        // The layer is composited after the pop, onto the target that was current before this node
        // drew.
        layer_->drawComposite();
    }
}

void Node::drawSelf() {}

Node* Node::hitTest(const Point& point, float factor) {
    Node* found = nullptr;
    // The base node never answers itself, only a child's hit.
    for (Node* child = lastChild_; child != nullptr; child = child->previousSibling_) {
        Node* hit = child->hitTest(point, factor);
        if (found == nullptr) {
            found = hit;
        }
    }
    return found;
}

void Node::addChild(Node* child) {
    // A node already in a tree must be removed from it before it is added again.
    VANTREL_ASSERT(child != nullptr && child->parent_ == nullptr && child != this);
    child->parent_ = this;
    Node* next = firstChild_;
    // The walk stops at the first child with a strictly greater z, so equal z values keep
    // insertion order: with siblings at z 0, 1, 1, 2, a new z of 1 goes just before the 2.
    while (next != nullptr && !(next->z_ > child->z_)) {
        next = next->nextSibling_;
    }
    child->nextSibling_ = next;
    // When next is null the child is appended after the current last child.
    child->previousSibling_ = next != nullptr ? next->previousSibling_ : lastChild_;
    if (child->previousSibling_ != nullptr) {
        child->previousSibling_->nextSibling_ = child;
    } else {
        // No predecessor means the child is now first.
        firstChild_ = child;
    }
    if (next != nullptr) {
        next->previousSibling_ = child;
    } else {
        // No successor means the child is now last.
        lastChild_ = child;
    }
}

Node* Node::removeFromParent() {
    Node* formerParent = parent_;
    unlink();
    return formerParent;
}

void Node::unlink() {
    if (parent_ == nullptr) {
        return;
    }
    // Where there is no neighbour, the parent's first and last pointers are updated instead.
    if (previousSibling_ != nullptr) {
        previousSibling_->nextSibling_ = nextSibling_;
    } else {
        parent_->firstChild_ = nextSibling_;
    }
    if (nextSibling_ != nullptr) {
        nextSibling_->previousSibling_ = previousSibling_;
    } else {
        parent_->lastChild_ = previousSibling_;
    }
    previousSibling_ = nullptr;
    nextSibling_ = nullptr;
    parent_ = nullptr;
}

void Node::deleteChildren() {
    // unlink moves firstChild_ on, so the loop ends on an empty list; each child's destructor then
    // deletes its own subtree.
    while (firstChild_ != nullptr) {
        Node* child = firstChild_;
        child->unlink();
        delete child;
    }
}

std::uint32_t Node::getChildCount() const {
    std::uint32_t count = 0;
    for (const Node* child = firstChild_; child != nullptr; child = child->nextSibling_) {
        ++count;
    }
    return count;
}

void Node::setPosition(float x, float y) {
    assignAndFlagChange(x_, x);
    assignAndFlagChange(y_, y);
}

void Node::setAngle(float degrees) {
    assignAndFlagChange(angle_, degrees);
}

void Node::setScale(float scale) {
    assignAndFlagChange(scale_, scale);
}

void Node::setAnchor(float x, float y) {
    assignAndFlagChange(anchorX_, x);
    assignAndFlagChange(anchorY_, y);
}

void Node::setZ(float z) {
    // A node without a parent only stores z; it is sorted when it is added.
    z_ = z;
    if (Node* parent = removeFromParent()) {
        parent->addChild(this);
    }
}

std::shared_ptr<graphics::Filter> Node::getFilter() const {
    return filter_;
}

void Node::setFilter(std::shared_ptr<graphics::Filter> filter) {
    filter_ = std::move(filter);
}

std::shared_ptr<graphics::Layer> Node::getLayer() const {
    return layer_;
}

void Node::setLayer(std::shared_ptr<graphics::Layer> layer) {
    layer_ = std::move(layer);
}

void Node::updateTransform() {
    // Nothing is rebuilt when neither this node nor its parent is flagged; a parent's flag stays
    // set only during that parent's draw.
    if (!dirty_ && (parent_ == nullptr || !parent_->dirty_)) {
        return;
    }
    // The flag is set even when only the parent was flagged, so that this node's own children
    // rebuild too.
    dirty_ = true;
    // The matrix is built in this order: shift by minus the anchor, scale, rotate, then move to
    // the position. For example, anchor (10, 0), scale 2, angle 0 and position (100, 50) map the
    // local point (10, 0) to (100, 50).
    matrix_ = math::Matrix2x3{};
    matrix_.tx = -anchorX_;
    matrix_.ty = -anchorY_;
    if (scale_ != 1.0f) {
        matrix_.a *= scale_;
        matrix_.b *= scale_;
        matrix_.c *= scale_;
        matrix_.d *= scale_;
        matrix_.tx *= scale_;
        matrix_.ty *= scale_;
    }
    matrix_.rotate(angle_ * kDegreesToRadians);
    matrix_.tx += x_;
    matrix_.ty += y_;
    if (parent_ != nullptr) {
        // The local matrix is copied so the product is not computed into one of its own operands.
        const math::Matrix2x3 local = matrix_;
        math::Matrix2x3::multiply(matrix_, local, parent_->matrix_);
    }
}

float Node::getWorldAngle() const {
    // Recurses up to the root, adding each ancestor's angle.
    return parent_ != nullptr ? angle_ + parent_->getWorldAngle() : angle_;
}

Point Node::getWorldPosition() const {
    if (parent_ == nullptr) {
        return {x_, y_};
    }
    const float radians = parent_->getWorldAngle() * kDegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Point parentPosition = parent_->getWorldPosition();
    // With a parent at a world angle of 90, (1, 0) turns to about (0, 1) before the parent's
    // position and anchor are applied.
    return {cosine * x_ - sine * y_ + parentPosition.x - parent_->anchorX_,
            sine * x_ + cosine * y_ + parentPosition.y - parent_->anchorY_};
}

std::uint32_t Node::colorWithOpacity() const {
    return colorWithOpacity(color_);
}

std::uint32_t Node::colorWithOpacity(std::uint32_t colour) const {
    // The value is clamped to 0..255 and truncated: opacity 0.5 gives 127, and 1.2 gives 255.
    const float alpha = std::clamp(opacity_ * 255.0f, 0.0f, 255.0f);
    // The low byte is alpha in 0xRRGGBBAA, so the colour's own alpha is discarded.
    return (colour & 0xFFFFFF00u) | static_cast<std::uint32_t>(alpha);
}

}  // namespace vantrel::engine
