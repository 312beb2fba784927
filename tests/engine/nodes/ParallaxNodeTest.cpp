// Parallax containers: children placed by ratio and offset from the container's absolute position at visit,
// following later moves of the container or its ancestors, refusal of children without a ratio, removal.
#include <gtest/gtest.h>

#include "engine/nodes/ParallaxNode.h"
#include "tests/engine/nodes/NodesTestSupport.h"

namespace engine::testing {
namespace {

// Checks where the children of a parallax container show on screen. The container at (100, 0)
// hangs in a holder at (20, 10), so its absolute position is (120, 10), and moving either of them
// changes it. Children are placed while the tree is drawn, which is why onScreen() renders the
// root before it asks for a child's world position; without that it would answer with the place
// from the previous drawing.
class ParallaxNodeTest : public DrawnNodeTest {
  protected:
    // root -> holder (at 20, 10) -> parallax (at 100, 0)
    void SetUp() override {
        DrawnNodeTest::SetUp();
        root->addChild(holder);
        holder->setPosition(20, 10);
        holder->addChild(parallax);
        parallax->setPosition(100, 0);
    }

    Vec2 onScreen(Node* child) {
        render(root);
        return child->convertToWorldSpace(Vec2::ZERO);
    }

    Node* root = Node::create();
    Node* holder = Node::create();
    ParallaxNode* parallax = ParallaxNode::create();
};

TEST_F(ParallaxNodeTest, ChildrenSitAtTheirRatioOfTheAbsolutePositionPlusOffset) {
    struct Case {
        Vec2 ratio;
        Vec2 offset;
    };
    const Case cases[] = {
        {{0.5f, 1.0f}, {10, 5}}, {{0, 0}, {0, 0}}, {{1, 1}, {-30, 7}}, {{2, 0.25f}, {0, 0}}};
    std::vector<Node*> children;
    for (const Case& c : cases) {
        Node* child = Node::create();
        parallax->addChild(child, 0, c.ratio, c.offset);
        children.push_back(child);
    }
    // The absolute position is (120, 10); each child shows at absolute * ratio + offset.
    for (Vec2 move : {Vec2(0, 0), Vec2(-40, 30)}) {
        // The moves add up, but the first is zero, so the second still starts from (120, 10) and
        // leads to (80, 40). The first child then belongs at (80 * 0.5 + 10, 40 * 1 + 5) = (50,
        // 45).
        parallax->setPosition(parallax->getPosition() + move);
        const Vec2 absolute = Vec2(120, 10) + move;
        for (size_t i = 0; i < children.size(); ++i) {
            const Vec2 expected(absolute.x * cases[i].ratio.x + cases[i].offset.x,
                                absolute.y * cases[i].ratio.y + cases[i].offset.y);
            EXPECT_TRUE(onScreen(children[i]).fuzzyEquals(expected, 0.001f))
                << i << " after moving " << move.x;
        }
    }
}

TEST_F(ParallaxNodeTest, MovingAnAncestorMovesTheLayersAtTheirRatios) {
    Node* far = Node::create();
    Node* near = Node::create();
    parallax->addChild(far, -1, Vec2(0.25f, 0.25f), Vec2::ZERO);
    parallax->addChild(near, 1, Vec2(1, 1), Vec2::ZERO);
    const Vec2 farBefore = onScreen(far);
    const Vec2 nearBefore = onScreen(near);
    holder->setPosition(holder->getPosition() + Vec2(-80, 0));  // as a scroll view moves its content
    // The far layer covers a quarter of the way: -80 * 0.25 = -20.
    EXPECT_NEAR(onScreen(far).x - farBefore.x, -20.0f, 0.001f);
    EXPECT_NEAR(onScreen(near).x - nearBefore.x, -80.0f, 0.001f);
}

TEST_F(ParallaxNodeTest, WithTheSwitchOffChildrenMoveWithTheContainerUntilItIsOnAgain) {
    Node* far = Node::create();
    parallax->addChild(far, 0, Vec2(0.5f, 0.5f), Vec2(10, 0));
    const Vec2 placed = onScreen(far);  // (120, 10) * 0.5 + (10, 0)
    EXPECT_TRUE(placed.fuzzyEquals(Vec2(70, 5), 0.001f));

    parallax->setParallaxEnable(false);
    holder->setPosition(holder->getPosition() + Vec2(-80, 0));
    // With the switch off the ratio no longer counts, so the child makes the full move of -80
    // along with its container.
    EXPECT_TRUE(onScreen(far).fuzzyEquals(placed + Vec2(-80, 0), 0.001f));

    parallax->setParallaxEnable(true);
    // Switched on again, the child is placed from the current absolute position: (40, 10) * 0.5 +
    // (10, 0) = (30, 5), which is 40 left of where it began.
    EXPECT_TRUE(onScreen(far).fuzzyEquals(placed + Vec2(-40, 0), 0.001f));
}

TEST_F(ParallaxNodeTest, ChildrenWithoutARatioAreRefused) {
    parallax->addChild(Node::create());
    // The overload with a tag is refused like the plain one, so the message is expected twice.
    parallax->addChild(Node::create(), 2, 7);
    EXPECT_EQ(parallax->getChildrenCount(), 0u);
    EXPECT_EQ(engine.logCount("Assert failed: ParallaxNode: use addChild(child, z, ratio, offset)"), 2u);
}

TEST_F(ParallaxNodeTest, RemovedChildrenAreNoLongerPlaced) {
    Node* kept = Node::create();
    Node* removed = Node::create();
    parallax->addChild(kept, 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    parallax->addChild(removed, 0, Vec2(0.5f, 0.5f), Vec2::ZERO);
    // Removal gives up the parent's reference; this one keeps the node valid for the checks that
    // follow.
    removed->retain();
    removed->removeFromParent();
    // The position is set by hand and the container is then moved, so a child that was still being
    // placed would lose (3, 4) at the next drawing.
    removed->setPosition(3, 4);
    parallax->setPosition(0, 0);
    render(root);
    EXPECT_EQ(removed->getPosition(), Vec2(3, 4));
    EXPECT_FALSE(parallax->getParallaxOf(removed, nullptr, nullptr));
    EXPECT_TRUE(parallax->getParallaxOf(kept, nullptr, nullptr));
    removed->release();

    parallax->removeAllChildren();
    EXPECT_FALSE(parallax->getParallaxOf(kept, nullptr, nullptr));
}

}  // namespace
}  // namespace engine::testing
