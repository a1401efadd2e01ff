/*
 * Tests the node tree: draw order of children, lookup, removal, actions, geometry and visibility.
 * Nodes are created as raw pointers that the autorelease pool frees on drain unless something else
 * holds them, so tests keep a RefPtr to the top node and usually let it hold the rest through
 * addChild. Expected orders and coordinates are small enough to work out by hand from the setup in
 * each test.
 */
#include "engine/nodes/Node.h"

#include <gtest/gtest.h>

#include "engine/actions/Delay.h"
#include "engine/nodes/Sprite.h"
#include "tests/support/EngineFixture.h"

namespace {

using engine::Node;
using engine::RefPtr;

class NodeTest : public testsupport::EngineFixture {};

// Reads the children as getChildren() returns them, without sorting, so the result shows the order
// that the parent itself keeps.
std::vector<std::string> namesInDrawOrder(const Node* parent) {
    std::vector<std::string> names;
    for (const auto& child : parent->getChildren()) names.push_back(child->getName());
    return names;
}

// The returned node has no lasting owner yet; give it to a parent or a RefPtr before the pool is
// drained.
Node* named(const std::string& name) {
    Node* node = Node::create();
    node->setName(name);
    return node;
}

TEST_F(NodeTest, ChildrenAreDrawnByZOrderThenByTheOrderTheyWereAdded) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), 0);
    parent->addChild(named("c"), 2);
    parent->addChild(named("d"), -1);
    parent->addChild(named("e"), 0);
    // By z-order: d at -1, then b and e at 0, then a and c at 2. Within a pair, the one added
    // first comes first.
    EXPECT_EQ(namesInDrawOrder(parent.get()), (std::vector<std::string>{"d", "b", "e", "a", "c"}));

    // b was added after a but before c, so at z-order 2 it lands between them and not at the end.
    parent->getChildByName("b")->setLocalZOrder(2);
    EXPECT_EQ(namesInDrawOrder(parent.get()), (std::vector<std::string>{"d", "e", "a", "b", "c"}))
        << "a new z-order keeps the child's place among equals by when it was added";
}

TEST_F(NodeTest, ChildrenAddedAndRemovedBetweenReadsStayInDrawOrder) {
    RefPtr<Node> parent = Node::create();
    parent->addChild(named("a"), 2);
    parent->addChild(named("b"), 1);
    // This read comes midway on purpose: a and b have been read in order before the next children
    // arrive, so the later steps mix ordered children with new ones.
    EXPECT_EQ(namesInDrawOrder(parent.get()), (std::vector<std::string>{"b", "a"}));
    parent->addChild(named("c"), 2);
    parent->addChild(named("d"), 1);
    parent->removeChild(parent->getChildByName("a"));  // from the part already in order
    parent->addChild(named("e"), 0);
    parent->removeChild(parent->getChildByName("d"));  // from the newcomers
    EXPECT_EQ(namesInDrawOrder(parent.get()), (std::vector<std::string>{"e", "b", "c"}));
    // e was added before f, so it stays ahead of f at z-order 3 although it got that z-order by a
    // later change.
    parent->getChildByName("e")->setLocalZOrder(3);
    parent->addChild(named("f"), 3);
    EXPECT_EQ(namesInDrawOrder(parent.get()), (std::vector<std::string>{"b", "c", "e", "f"}));
}

TEST_F(NodeTest, ChildrenAreFoundByTagAndByName) {
    RefPtr<Node> parent = Node::create();
    Node* tagged = Node::create();
    parent->addChild(tagged, 1, 747);
    parent->addChild(named("Получить монеты"), 1);
    EXPECT_EQ(parent->getChildByTag(747), tagged);
    EXPECT_EQ(parent->getChildByTag(9696), nullptr);
    EXPECT_EQ(parent->getChildByName("Получить монеты")->getName(), "Получить монеты");
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);

    parent->removeChildByTag(747);
    EXPECT_EQ(parent->getChildByTag(747), nullptr);
    EXPECT_EQ(parent->getChildrenCount(), 1u);
}

TEST_F(NodeTest, RemovingWithCleanupStopsTheActionsOfTheWholeSubtree) {
    RefPtr<Node> parent = Node::create();
    // Held separately from the parent, so the child outlives its removal and can be added again
    // and inspected afterwards.
    RefPtr<Node> child = Node::create();
    RefPtr<Node> grandchild = Node::create();
    parent->addChild(child.get());
    child->addChild(grandchild.get());
    // No time is stepped in this test, so a delay of 10 cannot run out by itself; a count of 0 can
    // come only from cleanup.
    child->runAction(engine::Delay::create(10));
    grandchild->runAction(engine::Delay::create(10));

    parent->removeChild(child.get(), /*cleanup=*/false);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 1u) << "removal without cleanup keeps actions";

    parent->addChild(child.get());
    // Called without an argument, this does clean up, and it reaches the grandchild even though
    // that node stays attached to the child.
    child->removeFromParent();
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(grandchild->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
}

TEST_F(NodeTest, ANodeThatGoesAwayTakesItsActionsWithIt) {
    // Deliberately a raw pointer: a RefPtr would keep the node alive through the drain and the
    // test would show nothing.
    Node* node = Node::create();
    node->runAction(engine::Delay::create(10));
    EXPECT_EQ(director()->getActionManager().runningActionCount(node), 1u);
    engine::AutoreleasePool::shared().drain();  // frees the node
    step(2);                                    // must not touch the freed node
    // The node is gone, so there is nothing left to compare; getting through the step is the
    // result.
    SUCCEED();
}

TEST_F(NodeTest, TheBoundingBoxFollowsAnchorPositionScaleAndRotation) {
    struct Case {
        engine::Vec2 anchor;
        float scale;
        float rotation;
        engine::Rect box;
    };
    // The unscaled sprite is 40 by 20 and stands at (100, 100). With a centred anchor the box
    // starts at 100 - 20 = 80 and 100 - 10 = 90. At scale 2 and anchor y 0.62 it starts at 100 -
    // 0.62 * 40 = 75.2. A quarter turn swaps width and height, giving 90 and 80.
    const Case cases[] = {
        {{0.5f, 0.5f}, 1, 0, {80, 90, 40, 20}},
        {{0, 0}, 1, 0, {100, 100, 40, 20}},
        {{0.5f, 0.62f}, 2, 0, {60, 75.2f, 80, 40}},
        {{0.5f, 0.5f}, 1, 90, {90, 80, 20, 40}},
    };
    for (const Case& c : cases) {
        RefPtr<engine::Sprite> sprite = engine::Sprite::create("box.png");
        sprite->setAnchorPoint(c.anchor);
        sprite->setPosition(100, 100);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        const engine::Rect box = sprite->getBoundingBox();
        // Compared with a tolerance because the rotation and fractions such as 0.62 are not exact
        // in floating point.
        EXPECT_NEAR(box.minX(), c.box.minX(), 1e-3);
        EXPECT_NEAR(box.minY(), c.box.minY(), 1e-3);
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3);
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3);
    }
}

TEST_F(NodeTest, PointsConvertBetweenNodeAndSceneCoordinates) {
    RefPtr<Node> outer = Node::create();
    Node* inner = Node::create();
    outer->setPosition(100, 50);
    outer->setScale(2);
    inner->setPosition(10, 10);
    outer->addChild(inner);
    // The inner offset is added first, then the outer scale and position: (5 + 10) * 2 + 100 = 130
    // and (5 + 10) * 2 + 50 = 80.
    EXPECT_EQ(inner->convertToWorldSpace({5, 5}), engine::Vec2(130, 80));
    const engine::Vec2 back = inner->convertToNodeSpace({130, 80});
    EXPECT_NEAR(back.x, 5, 1e-4);
    EXPECT_NEAR(back.y, 5, 1e-4);
}

TEST_F(NodeTest, ANodeUnderAnInvisibleParentIsNotVisibleInTheTree) {
    RefPtr<Node> parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    EXPECT_TRUE(child->isVisibleInTree());
    parent->setVisible(false);
    // Hiding the parent leaves the child's own flag alone; only the query that looks at ancestors
    // changes.
    EXPECT_TRUE(child->isVisible());
    EXPECT_FALSE(child->isVisibleInTree());
}

}  // namespace
