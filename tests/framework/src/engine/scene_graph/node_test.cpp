/*
 * Checks the scene graph node: how children are kept sorted by z and linked both ways, who owns
 * and deletes them, and how the matrix, world position and bounding boxes are derived. It also
 * covers how opacity and visibility steer drawing and the order in which hit tests visit children.
 * ProbeNode writes what it sees into a Log that outlives it, so tests can read draws, hit-test
 * visits and deletions afterwards. The helpers build trees and read them back through the sibling
 * links. Matrices are read only after a draw or updateTransform has built them.
 */
#include "engine/scene_graph/node.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vantrel::engine {
namespace {

// Records what it sees while drawn and answers hit tests as told.
class ProbeNode : public Node {
  public:
    // Shared by every probe in a test and declared before the tree, so it is still readable after
    // the nodes are deleted.
    struct Log {
        std::vector<std::string> drawn;
        std::vector<float> opacities;
        std::vector<std::string> asked;
        // Counts destructor calls; this is how the tests see whether a parent, delete or
        // deleteChildren really freed a node.
        int destroyed = 0;
    };

    ProbeNode(Log& log, std::string name, bool hits = false)
        : log_(log), name_(std::move(name)), hits_(hits) {}
    // Bumps the shared counter, so a test can tell an unlinked node from a deleted one.
    ~ProbeNode() override { ++log_.destroyed; }

    void drawSelf() override {
        log_.drawn.push_back(name_);
        // Records opacity_ as it stands during the draw; the opacity tests show this is the
        // product down the tree, not the value that was set.
        log_.opacities.push_back(opacity_);
    }
    Node* hitTest(const Point& point, float factor) override {
        log_.asked.push_back(name_);
        // The base call runs first, so every child is asked even when this probe itself hits.
        Node* below = Node::hitTest(point, factor);
        // A hitting probe answers with itself and discards whatever its children found.
        return hits_ ? this : below;
    }
    const std::string& name() const { return name_; }

  private:
    Log& log_;
    std::string name_;
    bool hits_;
};

// Z is set before the node is linked, so addChild places it by its final z; the parent owns the
// probe and the returned raw pointer only observes it.
ProbeNode* addProbe(Node& parent, ProbeNode::Log& log, const std::string& name, float z = 0.0f,
                    bool hits = false) {
    auto probe = std::make_unique<ProbeNode>(log, name, hits);
    probe->setZ(z);
    return parent.addChild(std::move(probe));
}

std::vector<std::string> childNames(const Node& parent) {
    std::vector<std::string> names;
    for (Node* child = parent.getFirstChild(); child; child = child->getNextSibling()) {
        // The static_cast assumes that every child of the walked parent is a ProbeNode.
        names.push_back(static_cast<ProbeNode*>(child)->name());
    }
    return names;
}

// Walks the previous links from the last child; comparing this with childNames checks that both
// directions of the list agree.
std::vector<std::string> childNamesBackwards(const Node& parent) {
    std::vector<std::string> names;
    for (Node* child = parent.getLastChild(); child; child = child->getPreviousSibling()) {
        names.push_back(static_cast<ProbeNode*>(child)->name());
    }
    return names;
}

const math::Rect kArea{0.0f, 0.0f, 1280.0f, 720.0f};

// Applies the node's current matrix to one point; the matrix is stale until a draw or
// updateTransform rebuilds it.
Point transformed(const Node& node, Point point) {
    float xy[2] = {point.x, point.y};
    node.getMatrix().transformPoints(1, xy);
    return {xy[0], xy[1]};
}

TEST(NodeTest, ChildrenOfEqualZGoBehindTheirEquals) {
    ProbeNode::Log log;
    Node root;
    addProbe(root, log, "0a", 0.0f);
    addProbe(root, log, "1a", 1.0f);
    addProbe(root, log, "1b", 1.0f);
    addProbe(root, log, "0b", 0.0f);

    // Insertion keeps the list sorted by z, and a new child goes after the children of equal z: 0b
    // lands after 0a and before 1a.
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"0a", "0b", "1a", "1b"}));
    EXPECT_EQ(childNamesBackwards(root), (std::vector<std::string>{"1b", "1a", "0b", "0a"}));
    EXPECT_EQ(root.getChildCount(), 4u);

    root.draw(kArea);
    // Drawing follows list order, so a higher z draws later.
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"0a", "0b", "1a", "1b"}));
}

TEST(NodeTest, SettingZResortsAtOnceBehindTheNewEquals) {
    ProbeNode::Log log;
    Node root;
    ProbeNode* first = addProbe(root, log, "a", 0.0f);
    addProbe(root, log, "b", 1.0f);
    ProbeNode* third = addProbe(root, log, "c", 2.0f);

    // A z change resorts at once: a moves from z 0 to 1 and goes after b, which already has 1.
    first->setZ(1.0f);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"b", "a", "c"}));
    // c at -1 goes ahead of everything, giving c, b, a.
    third->setZ(-1.0f);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"c", "b", "a"}));
    EXPECT_EQ(childNamesBackwards(root), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(NodeTest, RemovingFromParentUnlinksWithoutDeleting) {
    ProbeNode::Log log;
    Node root;
    ProbeNode* first = addProbe(root, log, "a");
    ProbeNode* middle = addProbe(root, log, "b");
    ProbeNode* last = addProbe(root, log, "c");

    // removeFromParent returns the old parent and leaves the node alive, so the test takes
    // ownership to free it at the end.
    EXPECT_EQ(middle->removeFromParent(), &root);
    std::unique_ptr<Node> ownedMiddle(middle);
    EXPECT_EQ(childNames(root), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(middle->getParent(), nullptr);
    EXPECT_EQ(middle->getNextSibling(), nullptr);
    EXPECT_EQ(middle->getPreviousSibling(), nullptr);

    std::unique_ptr<Node> ownedFirst(first);
    EXPECT_EQ(first->removeFromParent(), &root);
    // With a and b gone, c is both the first and the only child.
    EXPECT_EQ(root.getFirstChild(), last);
    std::unique_ptr<Node> ownedLast(last);
    EXPECT_EQ(last->removeFromParent(), &root);
    EXPECT_EQ(root.getFirstChild(), nullptr);
    EXPECT_EQ(root.getLastChild(), nullptr);

    // A node without parent is left as it is.
    EXPECT_EQ(last->removeFromParent(), nullptr);
    // None of the three removed nodes has been deleted yet; their unique_ptrs free them at the end
    // of the test.
    EXPECT_EQ(log.destroyed, 0);
}

TEST(NodeTest, ParentDeletesItsSubtreeAndADeletedChildLeavesItsParent) {
    ProbeNode::Log log;
    {
        Node root;
        ProbeNode* child = addProbe(root, log, "child");
        addProbe(*child, log, "grandchild");
        ProbeNode* doomed = addProbe(root, log, "doomed");
        addProbe(root, log, "last");

        // Deleting a child directly unlinks it from its parent, so the list skips it and no
        // dangling sibling remains.
        delete doomed;
        EXPECT_EQ(log.destroyed, 1);
        EXPECT_EQ(childNames(root), (std::vector<std::string>{"child", "last"}));
    }
    // Root going out of scope deletes child, grandchild and last: 1 + 3 = 4.
    EXPECT_EQ(log.destroyed, 4);

    Node root;
    addProbe(root, log, "x");
    addProbe(root, log, "y");
    // deleteChildren frees x and y and empties the list, bringing the count to 6.
    root.deleteChildren();
    EXPECT_EQ(root.getChildCount(), 0u);
    EXPECT_EQ(log.destroyed, 6);
}

TEST(NodeDeathTest, ANodeCannotHaveTwoParents) {
    Node first;
    Node second;
    Node child;
    // The raw-pointer overload links a stack node to first.
    first.addChild(&child);
    // The second link stops on an assertion, because child already has a parent.
    EXPECT_DEATH(second.addChild(&child), "Assertion failed: child != nullptr && child->parent_");
    // Unlinks child before the three stack nodes leave the scope.
    child.removeFromParent();
}

TEST(NodeTest, MatrixAppliesAnchorScaleAngleAndPositionThenTheParent) {
    Node root;
    root.setPosition(100.0f, 0.0f);
    auto* node = root.addChild(std::make_unique<Node>());
    node->setAnchor(2.0f, 3.0f);
    node->setScale(2.0f);
    node->setAngle(90.0f);
    node->setPosition(10.0f, 20.0f);
    // The draw builds the matrices of root and node.
    root.draw(kArea);

    // (4, 5) - anchor = (2, 2); x2 = (4, 4); turned 90 degrees = (-4, 4); + (10, 20) = (6, 24).
    const Point world = transformed(*node, {4.0f, 5.0f});
    // The parent's own position of (100, 0) is applied last, turning the local 6 into 106.
    EXPECT_NEAR(world.x, 106.0f, 1e-4f);
    EXPECT_NEAR(world.y, 24.0f, 1e-4f);
}

TEST(NodeTest, ScaleOneSkipsScalingAndOtherScalesScaleTheAnchorOffset) {
    struct Case {
        float scale;
        Point origin;
    };
    for (const Case& c :
         {Case{1.0f, {-1.0f, -2.0f}}, Case{2.0f, {-2.0f, -4.0f}}, Case{0.5f, {-0.5f, -1.0f}}}) {
        Node node;
        node.setAnchor(1.0f, 2.0f);
        node.setScale(c.scale);
        // Builds the matrix without drawing, since the node has no parent and no area to draw in.
        node.updateTransform();
        EXPECT_EQ(transformed(node, {0.0f, 0.0f}), c.origin) << "scale " << c.scale;
    }
}

TEST(NodeTest, ChildIsRebuiltWhenOnlyItsParentMoved) {
    Node root;
    auto* parent = root.addChild(std::make_unique<Node>());
    auto* child = parent->addChild(std::make_unique<Node>());
    child->setPosition(1.0f, 1.0f);
    root.draw(kArea);
    EXPECT_FALSE(child->isDirty());
    EXPECT_EQ(transformed(*child, {0.0f, 0.0f}), (Point{1.0f, 1.0f}));

    parent->setPosition(10.0f, 0.0f);
    // Moving the parent does not flag the child, yet the next draw still rebuilds the child from
    // the parent's new matrix: (10, 0) + (1, 1) = (11, 1).
    EXPECT_FALSE(child->isDirty());
    root.draw(kArea);
    EXPECT_EQ(transformed(*child, {0.0f, 0.0f}), (Point{11.0f, 1.0f}));
    EXPECT_FALSE(parent->isDirty());
    EXPECT_FALSE(child->isDirty());
}

TEST(NodeTest, SettersFlagTheMatrixOnlyOnChange) {
    Node node;
    node.draw(kArea);
    ASSERT_FALSE(node.isDirty());

    // Each setter here is given the value the node already has, so none of them flags the matrix.
    node.setPosition(0.0f, 0.0f);
    node.setAngle(0.0f);
    node.setScale(1.0f);
    node.setAnchor(0.0f, 0.0f);
    // The test expects opacity and z changes to leave the matrix flag alone.
    node.setOpacity(0.5f);
    node.setZ(3.0f);
    EXPECT_FALSE(node.isDirty());

    // A real angle change is enough to flag the matrix again.
    node.setAngle(1.0f);
    EXPECT_TRUE(node.isDirty());
}

TEST(NodeTest, OpacityMultipliesDownTheTreeOnlyWhileDrawing) {
    ProbeNode::Log log;
    Node root;
    ProbeNode* parent = addProbe(root, log, "parent");
    parent->setOpacity(0.5f);
    ProbeNode* child = addProbe(*parent, log, "child");
    child->setOpacity(0.5f);
    addProbe(*child, log, "grandchild");

    root.draw(kArea);
    root.draw(kArea);
    // Parent 0.5, child 0.5 x 0.5 = 0.25, and the grandchild inherits 0.25; the second frame
    // repeats these values, so the product is not compounded from one frame to the next.
    EXPECT_EQ(log.opacities, (std::vector<float>{0.5f, 0.25f, 0.25f, 0.5f, 0.25f, 0.25f}));
    // The opacities as set are unchanged after drawing.
    EXPECT_EQ(parent->getOpacity(), 0.5f);
    EXPECT_EQ(child->getOpacity(), 0.5f);
}

TEST(NodeTest, HiddenOrTransparentNodesSkipTheirSubtreeAndKeepTheirOpacity) {
    ProbeNode::Log log;
    Node root;
    ProbeNode* parent = addProbe(root, log, "parent");
    parent->setOpacity(0.5f);
    ProbeNode* hidden = addProbe(*parent, log, "hidden");
    hidden->setOpacity(0.8f);
    hidden->setVisible(false);
    addProbe(*hidden, log, "under hidden");
    ProbeNode* clear = addProbe(*parent, log, "clear");
    clear->setOpacity(0.0f);
    addProbe(*clear, log, "under clear");

    // Over three frames, the hidden node and the zero-opacity node are both skipped along with
    // their subtrees, and the hidden node's 0.8 is never changed.
    for (int frame = 0; frame < 3; ++frame) {
        root.draw(kArea);
        EXPECT_EQ(hidden->getOpacity(), 0.8f);
    }
    EXPECT_EQ(log.drawn, (std::vector<std::string>{"parent", "parent", "parent"}));
    // A node that was not drawn keeps its flag, so it rebuilds when next drawn.
    EXPECT_TRUE(hidden->isDirty());
}

TEST(NodeTest, HitTestAsksEveryChildTopmostFirstAndAnswersTheTopmostHit) {
    ProbeNode::Log log;
    Node root;
    ProbeNode* bottom = addProbe(root, log, "bottom", 0.0f, true);
    ProbeNode* top = addProbe(root, log, "top", 2.0f, true);
    addProbe(root, log, "middle", 1.0f, false);

    // Children are asked from the end of the list, highest z first; every child is asked, and the
    // topmost hit wins over bottom.
    EXPECT_EQ(root.hitTest({0.0f, 0.0f}, 1.0f), top);
    EXPECT_EQ(log.asked, (std::vector<std::string>{"top", "middle", "bottom"}));

    std::unique_ptr<Node> ownedTop(top);
    top->removeFromParent();
    EXPECT_EQ(root.hitTest({0.0f, 0.0f}, 1.0f), bottom);
    // A node with no children and no hit of its own answers nullptr.
    EXPECT_EQ(Node().hitTest({0.0f, 0.0f}, 1.0f), nullptr);
}

TEST(NodeTest, WorldPositionTurnsByTheParentsAngleAndIgnoresScale) {
    Node parent;
    parent.setPosition(100.0f, 100.0f);
    parent.setAngle(90.0f);
    parent.setAnchor(5.0f, 5.0f);
    parent.setScale(3.0f);
    auto* child = parent.addChild(std::make_unique<Node>());
    child->setPosition(10.0f, 0.0f);
    child->setAngle(30.0f);

    // The child's (10, 0) turned by 90 degrees is (0, 10); added to the parent's (100, 100) and
    // less its anchor (5, 5), this gives the expected (95, 105), and the scale of 3 plays no part.
    const Point world = child->getWorldPosition();
    EXPECT_NEAR(world.x, 95.0f, 1e-4f);
    EXPECT_NEAR(world.y, 105.0f, 1e-4f);
    // World angle is the sum of the angles up the chain: 90 + 30.
    EXPECT_EQ(child->getWorldAngle(), 120.0f);
    // Without a parent, the world position is the node's own position.
    EXPECT_EQ(parent.getWorldPosition(), (Point{100.0f, 100.0f}));
}

TEST(NodeTest, BoundingBoxHoldsTheAnchorAndTheChildBoxesMovedByTheirPositions) {
    Node root;
    root.setAnchor(1.0f, 2.0f);
    // With no children the box shrinks to the anchor point, with zero size.
    EXPECT_EQ(root.getBoundingBox(1.0f).x, 1.0f);
    EXPECT_EQ(root.getBoundingBox(1.0f).width, 0.0f);

    auto* child = root.addChild(std::make_unique<Node>());
    child->setAnchor(3.0f, 0.0f);
    child->setPosition(10.0f, 20.0f);
    // The child's box sits at its anchor (3, 0) moved by its position to (13, 20); spanning from
    // the root's anchor (1, 2) gives a width of 12 and a height of 18.
    const math::Rect box = root.getBoundingBox(1.0f);
    EXPECT_EQ(box.x, 1.0f);
    EXPECT_EQ(box.y, 2.0f);
    EXPECT_EQ(box.width, 12.0f);
    EXPECT_EQ(box.height, 18.0f);
}

TEST(NodeTest, BoundingBoxTakesAChildBoxAtTheChildsScale) {
    Node root;
    root.setAnchor(10.0f, 20.0f);
    auto* child = root.addChild(std::make_unique<Node>());
    // The child's own box {0, 0, 8, 4}: its anchor and a grandchild at (8, 4).
    child->addChild(std::make_unique<Node>())->setPosition(8.0f, 4.0f);
    child->setPosition(10.0f, 20.0f);
    // Scaled by 0.25, the child's 8 x 4 box becomes 2 x 1 at its position (10, 20), which is also
    // the root's anchor.
    child->setScale(0.25f);

    const math::Rect box = root.getBoundingBox(1.0f);
    EXPECT_EQ(box.x, 10.0f);
    EXPECT_EQ(box.y, 20.0f);
    EXPECT_EQ(box.width, 2.0f);
    EXPECT_EQ(box.height, 1.0f);
}

TEST(NodeTest, TransformedBoundingBoxSpansTheTurnedCorners) {
    Node root;
    root.setAnchor(0.0f, 0.0f);
    auto* child = root.addChild(std::make_unique<Node>());
    child->setPosition(4.0f, 2.0f);
    // The root's position and angle are set only after the child is added, and they still count in
    // the transformed box.
    root.setPosition(10.0f, 0.0f);
    root.setAngle(90.0f);

    // The local box {0, 0, 4, 2} has its top edge at y 0 and reaches down to -2; turned by 90
    // degrees it covers x 0..2 and y 0..4, then moves by 10 in x.
    const math::Rect box = root.getTransformedBoundingBox();
    EXPECT_NEAR(box.x, 10.0f, 1e-4f);
    EXPECT_NEAR(box.y, 4.0f, 1e-4f);
    EXPECT_NEAR(box.width, 2.0f, 1e-4f);
    EXPECT_NEAR(box.height, 4.0f, 1e-4f);
}

TEST(NodeTest, CopyTakesTheFieldsButNotTheLinks) {
    ProbeNode::Log log;
    Node prototype;
    prototype.setPosition(1.0f, 2.0f);
    prototype.setAngle(3.0f);
    prototype.setScale(4.0f);
    prototype.setAnchor(5.0f, 6.0f);
    prototype.setOpacity(0.25f);
    prototype.setZ(7.0f);
    prototype.setColor(0x11223344u);
    prototype.setVisible(false);
    addProbe(prototype, log, "child");

    // The copy takes position, angle, scale, anchor, opacity, z, colour and visibility, but keeps
    // neither a parent nor the prototype's child.
    const Node copy(prototype);
    EXPECT_EQ(copy.getPosition(), (Point{1.0f, 2.0f}));
    EXPECT_EQ(copy.getAngle(), 3.0f);
    EXPECT_EQ(copy.getScale(), 4.0f);
    EXPECT_EQ(copy.getAnchorX(), 5.0f);
    EXPECT_EQ(copy.getAnchorY(), 6.0f);
    EXPECT_EQ(copy.getOpacity(), 0.25f);
    EXPECT_EQ(copy.getZ(), 7.0f);
    EXPECT_EQ(copy.getColor(), 0x11223344u);
    EXPECT_FALSE(copy.getVisibleFlag());
    EXPECT_EQ(copy.getFirstChild(), nullptr);
    EXPECT_EQ(copy.getParent(), nullptr);
}

}  // namespace
}  // namespace vantrel::engine
