// Nodes: transforms and space conversion against hand-computed values, child order and search, the life
// cycle, clean-up, visits, cascades, and tree changes made from inside callbacks.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/LiveCounter.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using testing::EngineTest;

// A node that writes its life-cycle notices and draws into a shared journal.
class JournalNode : public Node {
  public:
    // The reference from `new` goes to the release pool through autorelease, so a node that nobody
    // adds to a parent or retains is freed at the next pool drain. The journal pointer is set
    // before the node is handed out, because note() uses it unchecked.
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal) {
        auto* node = new JournalNode();
        node->init();
        node->setName(name);
        node->_journal = journal;
        node->autorelease();
        return node;
    }
    void onEnter() override {
        Node::onEnter();
        note("enter");
    }
    void onExit() override {
        Node::onExit();
        note("exit");
    }
    // Unlike onEnter and onExit, this notes before the base call. The base passes clean-up on to
    // the children, so a parent's "cleanup" stands ahead of its child's in the journal, while its
    // "exit" stands behind.
    void cleanup() override {
        note("cleanup");
        Node::cleanup();
    }
    // The renderer is left untouched, which is what lets the tests call visit() with a null one.
    // The note is written before the hook runs, so it is in the journal even when the hook removes
    // this very node.
    void draw(Renderer*, const AffineTransform&, uint32_t) override {
        note("draw");
        if (onDraw) {
            onDraw();
        }
    }
    // Optional: draw() tests it first, so an unset hook costs nothing. It runs in the middle of a
    // visit, which lets a test change the tree at that moment.
    std::function<void()> onDraw;

  private:
    void note(const char* what) { _journal->push_back(getName() + "." + what); }
    // Borrowed from the test, so the vector has to outlive the node. It stays null for a node
    // built without create(), and note() would then dereference null.
    std::vector<std::string>* _journal = nullptr;
};

// The tolerance is needed because the sine and cosine of 90 degrees don't come out as exact 0 and
// 1 in floating point. Each axis is checked separately, so a failure names the wrong one.
void expectPoint(const Vec2& actual, float x, float y) {
    EXPECT_NEAR(actual.x, x, 1e-3f);
    EXPECT_NEAR(actual.y, y, 1e-3f);
}

// The cases fill this aggregate by position, so reordering or inserting a field silently shifts
// the values in the list below. Rotation and skew are in degrees.
struct TransformCase {
    const char* name;
    Vec2 position;
    Size size;
    Vec2 anchor;
    bool ignoreAnchor;
    float scaleX, scaleY, rotation, skewX, skewY;
    Vec2 local;     // a point in the node's space...
    Vec2 inParent;  // ...and where it lands in the parent's space, computed by hand
};

class NodeTransform : public ::testing::TestWithParam<TransformCase> {
  protected:
    // gtest builds a new fixture object for each case, so every transform starts with its own
    // engine and no nodes are carried over.
    testing::TestEngine engine;
};

// Each case is checked in both directions: the local point must map to the parent's point, and the
// inverse must map it back. A new case therefore needs non-zero scales, as a flattened node has no
// inverse.
TEST_P(NodeTransform, MapsNodePointsToTheParentAsComputedByHand) {
    const TransformCase& c = GetParam();
    Node* node = Node::create();
    node->setContentSize(c.size);
    node->setAnchorPoint(c.anchor);
    node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
    node->setPosition(c.position);
    node->setScale(c.scaleX, c.scaleY);
    node->setRotation(c.rotation);
    node->setSkewX(c.skewX);
    node->setSkewY(c.skewY);
    // RotationAboutTheAnchor, traced: (20,10) less the anchor (10,10) is (10,0), turned 90 degrees
    // clockwise is (0,-10), plus the position (100,100) is (100,90).
    expectPoint(node->getNodeToParentTransform().apply(c.local), c.inParent.x, c.inParent.y);
    expectPoint(node->getParentToNodeTransform().apply(c.inParent), c.local.x, c.local.y);
}

// The lambda at the end turns each case's name into part of the test's name, so names must be
// unique and hold nothing but letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, NodeTransform,
    ::testing::Values(
        // The anchor lands on the position.
        TransformCase{
            "AnchorOnPosition", {100, 50}, {40, 20}, {0.5f, 0.5f}, false, 1, 1, 0, 0, 0, {20, 10}, {100, 50}},
        TransformCase{"OriginOfAnchoredNode",
                      {100, 50},
                      {40, 20},
                      {0.5f, 0.5f},
                      false,
                      1,
                      1,
                      0,
                      0,
                      0,
                      {0, 0},
                      {80, 40}},
        // Ignoring the anchor puts the origin on the position.
        TransformCase{
            "IgnoredAnchor", {100, 50}, {40, 20}, {0.5f, 0.5f}, true, 1, 1, 0, 0, 0, {0, 0}, {100, 50}},
        // Scale about the anchor: the top right corner is 2*20, 3*10 away from it.
        TransformCase{"ScaleAboutTheAnchor",
                      {100, 50},
                      {40, 20},
                      {0.5f, 0.5f},
                      false,
                      2,
                      3,
                      0,
                      0,
                      0,
                      {40, 20},
                      {140, 80}},
        // 90 degrees clockwise: the local +x axis points down.
        TransformCase{
            "RotationIsClockwise", {0, 0}, {10, 10}, {0, 0}, false, 1, 1, 90, 0, 0, {10, 0}, {0, -10}},
        TransformCase{"RotationAboutTheAnchor",
                      {100, 100},
                      {20, 20},
                      {0.5f, 0.5f},
                      false,
                      1,
                      1,
                      90,
                      0,
                      0,
                      {20, 10},
                      {100, 90}},
        // With an ignored anchor the node still turns about its anchor: origin to (50,50)+(10,10)+R(-10,-10).
        TransformCase{"RotationWithIgnoredAnchor",
                      {50, 50},
                      {20, 20},
                      {0.5f, 0.5f},
                      true,
                      1,
                      1,
                      90,
                      0,
                      0,
                      {0, 0},
                      {50, 70}},
        // Skew x 45 tilts the y axis towards +x.
        TransformCase{"SkewX", {0, 0}, {10, 10}, {0, 0}, false, 1, 1, 0, 45, 0, {0, 10}, {10, 10}},
        TransformCase{"SkewY", {0, 0}, {10, 10}, {0, 0}, false, 1, 1, 0, 0, 45, {10, 0}, {10, 10}},
        // Skew, then scale, then rotation: (0,10) -> skew (10,10) -> scale (20,10) -> 90 cw (10,-20).
        TransformCase{
            "SkewScaleRotation", {0, 0}, {10, 10}, {0, 0}, false, 2, 1, 90, 45, 0, {0, 10}, {10, -20}}),
    [](const ::testing::TestParamInfo<TransformCase>& param) { return std::string(param.param.name); });

class NodeTest : public EngineTest {
  protected:
    // The engine shuts down before the journal goes: nodes still write to it while they exit.
    void TearDown() override { Director::destroyInstance(); }
    // Members of a derived fixture are destroyed before those of its base, so this vector would
    // already be gone if the nodes exited during the base's destruction. That is why TearDown ends
    // the engine explicitly.
    std::vector<std::string> journal;
};

TEST_F(NodeTest, ConvertsBetweenWorldAndNestedNodeSpaces) {
    Node* outer = Node::create();
    outer->setPosition(100, 200);
    outer->setScale(2.0f);
    Node* inner = Node::create();
    inner->setContentSize(Size(10, 10));
    inner->setAnchorPoint(Vec2(0.5f, 0.5f));
    inner->setPosition(10, 0);
    inner->setRotation(90);
    outer->addChild(inner);
    // Inner (10,5): less the anchor (5,5) is (5,0), turned clockwise (0,-5), plus (10,0): (10,-5) in outer,
    // then scaled by 2 and moved by (100,200).
    expectPoint(inner->convertToWorldSpace(Vec2(10, 5)), 120, 190);
    // The way back undoes the steps in reverse: (120,190) less (100,200) is (20,-10), halved is
    // (10,-5), less (10,0) is (0,-5), turned back is (5,0), plus the anchor (5,5) is (10,5).
    expectPoint(inner->convertToNodeSpace(Vec2(120, 190)), 10, 5);
    // The AR variants measure from the anchor instead of the origin. With the anchor at (5,5), the
    // offset (5,0) is the same spot as (10,5) above, so the world point must match.
    expectPoint(inner->convertToWorldSpaceAR(Vec2(5, 0)), 120, 190);
    expectPoint(inner->convertToNodeSpaceAR(Vec2(120, 190)), 5, 0);
}

// The content's middle is half the content size in the node's own space: the anchor, scale and position move
// where it shows, not where it is, and it follows the size.
TEST_F(NodeTest, ContentCentreIsHalfTheContentSizeWhateverTheAnchor) {
    Node* node = Node::create();
    // A new node has no size, so its centre coincides with its origin.
    EXPECT_EQ(node->getContentCentre(), Vec2(0, 0));
    node->setContentSize(Size(30, 50));
    node->setAnchorPoint(Vec2(0, 1));
    node->setScale(2.0f);
    node->setPosition(100, 100);
    EXPECT_EQ(node->getContentCentre(), Vec2(15, 25));
    // The anchor (0,1) lies at (0,50) in the node. (15,25) less that is (15,-25), doubled is
    // (30,-50), plus the position (100,100) gives (130,50).
    expectPoint(node->convertToWorldSpace(node->getContentCentre()), 130, 50);
    node->setContentSize(Size(7, 3));
    EXPECT_EQ(node->getContentCentre(), Vec2(3.5f, 1.5f));
}

TEST_F(NodeTest, BoundingBoxIsTheTurnedRectangleInTheParentsSpace) {
    Node* node = Node::create();
    node->setContentSize(Size(40, 20));
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setPosition(100, 100);
    node->setRotation(90);
    node->setScale(0.5f);
    // Scale makes the 40 by 20 node 20 by 10, and the quarter turn swaps that to 10 by 20. Centred
    // on (100,100), the box runs from 95 to 105 in x and from 90 to 110 in y.
    Rect box = node->getBoundingBox();
    EXPECT_NEAR(box.getMinX(), 95, 1e-3f);
    EXPECT_NEAR(box.getMinY(), 90, 1e-3f);
    EXPECT_NEAR(box.size.width, 10, 1e-3f);
    EXPECT_NEAR(box.size.height, 20, 1e-3f);
}

TEST_F(NodeTest, AdditionalTransformAppliesAfterTheNodesOwn) {
    Node* node = Node::create();
    node->setPosition(10, 0);
    // Fields not set here keep their defaults, and the expected values need those to be the
    // identity's.
    AffineTransform extra;
    extra.a = 2.0f;
    extra.d = 2.0f;
    extra.ty = 5.0f;
    node->setAdditionalTransform(&extra);
    // The node's own transform takes (1,1) to (11,1); the extra one doubles that to (22,2) and
    // adds 5 to y. In the opposite order x would be 1*2+10 = 12, so the 22 proves which comes
    // first.
    expectPoint(node->convertToWorldSpace(Vec2(1, 1)), 22, 7);
    // Passing null takes the extra transform away again, leaving just the node's own move by
    // (10,0).
    node->setAdditionalTransform(nullptr);
    expectPoint(node->convertToWorldSpace(Vec2(1, 1)), 11, 1);
}

TEST_F(NodeTest, ChildrenAreOrderedByZThenArrivalAndReorderGoesBehindEquals) {
    Node* parent = Node::create();
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    Node* d = Node::create();
    parent->addChild(a, 1);
    parent->addChild(b, -1);
    parent->addChild(c, 1);
    parent->addChild(d, 0);
    // The arrival order a, b, c, d differs from the sorted one, so z has to decide first. The tie
    // at z 1 between a and c goes to a, which came earlier.
    EXPECT_EQ(parent->getChildren().items(), (std::vector<Node*>{b, d, a, c}));
    parent->reorderChild(a, 1);  // same z, arrives anew: now after c
    EXPECT_EQ(parent->getChildren().items(), (std::vector<Node*>{b, d, c, a}));
    // Setting the z order on the child is enough to move it in the parent's list; no reorderChild
    // call is needed.
    d->setLocalZOrder(5);
    EXPECT_EQ(parent->getChildren().items(), (std::vector<Node*>{b, c, a, d}));
}

TEST_F(NodeTest, FindByNameSearchesDepthFirstInChildOrder) {
    //  root ─┬─ first ── deep "x"
    //        └─ second "x"
    Node* root = Node::create();
    // Both matches are called "x", one a grandchild and one a direct child. A breadth-first search
    // would reach `second` before `deep`, so the result tells the two kinds of search apart.
    Node* first = Node::create();
    Node* deep = Node::create();
    Node* second = Node::create();
    deep->setName("x");
    second->setName("x");
    root->addChild(second, 1);
    root->addChild(first, 0);  // added later, but sorts first
    first->addChild(deep);
    EXPECT_EQ(root->findByName("x"), deep);
    // This lookup stays among the direct children, so it passes over `deep` and finds `second`.
    EXPECT_EQ(root->getChildByName("x"), second);
    root->setName("x");
    // The search tests the starting node before its descendants, so a root with a matching name
    // hides the matches below it.
    EXPECT_EQ(root->findByName("x"), root);
    EXPECT_EQ(root->findByName("missing"), nullptr);
}

TEST_F(NodeTest, VisitDrawsNegativeChildrenThenTheNodeThenTheRestAndSkipsHiddenSubtrees) {
    JournalNode* root = JournalNode::create("root", &journal);
    JournalNode* behind = JournalNode::create("behind", &journal);
    JournalNode* front = JournalNode::create("front", &journal);
    JournalNode* hidden = JournalNode::create("hidden", &journal);
    JournalNode* underHidden = JournalNode::create("underHidden", &journal);
    // Zero counts as not negative, so `front` draws after the root. It is added ahead of `behind`
    // to show that the sign of z, not arrival, decides the side.
    root->addChild(front, 0);
    root->addChild(behind, -1);
    root->addChild(hidden, 2);
    // This child keeps its own visible flag, so its absence from the journal shows that the visit
    // stops at the hidden parent.
    hidden->addChild(underHidden);
    hidden->setVisible(false);
    // The root was never entered, and the visit draws it all the same: drawing depends on
    // visibility here, not on the running state. That is also why the journal holds no "enter"
    // notes.
    root->visit(nullptr, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"behind.draw", "root.draw", "front.draw"}));
}

TEST_F(NodeTest, VisibilityCountsEveryAncestorAndTheBeforeVisitHookRunsOnlyForDrawnNodes) {
    JournalNode* root = JournalNode::create("root", &journal);
    JournalNode* middle = JournalNode::create("middle", &journal);
    JournalNode* leaf = JournalNode::create("leaf", &journal);
    root->addChild(middle);
    middle->addChild(leaf);
    // The hook writes into the same journal as draw(), so the expected list also fixes its place:
    // directly before the leaf's own draw, after its ancestors'.
    leaf->setOnBeforeVisit([&](Node* node) { journal.push_back(node->getName() + ".before"); });
    EXPECT_TRUE(leaf->isVisibleWithAncestors());
    root->visit(nullptr, AffineTransform::IDENTITY, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"root.draw", "middle.draw", "leaf.before", "leaf.draw"}));

    journal.clear();
    root->setVisible(false);  // two levels up
    // isVisible() reports just the node's own flag, which hiding the root leaves alone; the check
    // that includes ancestors turns false.
    EXPECT_TRUE(leaf->isVisible());
    EXPECT_FALSE(leaf->isVisibleWithAncestors());
    EXPECT_FALSE(middle->isVisibleWithAncestors());
    root->visit(nullptr, AffineTransform::IDENTITY, 0);
    // An empty journal also shows that the leaf's hook stayed silent, since it would have pushed
    // "leaf.before".
    EXPECT_TRUE(journal.empty());
    root->setVisible(true);
    leaf->setVisible(false);
    EXPECT_TRUE(middle->isVisibleWithAncestors());
    EXPECT_FALSE(leaf->isVisibleWithAncestors());
}

TEST_F(NodeTest, RemovingNodesFromInsideAVisitIsSafe) {
    JournalNode* root = JournalNode::create("root", &journal);
    JournalNode* a = JournalNode::create("a", &journal);
    JournalNode* b = JournalNode::create("b", &journal);
    // Without this reference the drain below would free the root too, and the live count would
    // fall by three instead of two.
    root->retain();
    root->addChild(a, 1);
    root->addChild(b, 2);
    // Taken once the three nodes exist. The pool still holds a reference to `a` and `b`, which
    // keeps them alive through the visit after their parent lets go of them.
    long before = liveCount<Node>();
    // The callback belongs to `a`, which removes itself while that callback is still running.
    // Removing `b` first tests a sibling that the walk has yet to reach.
    a->onDraw = [&] {
        b->removeFromParent();  // not visited any more
        a->removeFromParent();  // itself, while being drawn
    };
    root->visit(nullptr, AffineTransform::IDENTITY, 0);
    // Both removals clean up, but there are no "exit" notes because the nodes were never running.
    // A "b.draw" here would mean that the walk still reached a removed child.
    EXPECT_EQ(journal, (std::vector<std::string>{"root.draw", "a.draw", "b.cleanup", "a.cleanup"}));
    EXPECT_EQ(root->getChildrenCount(), 0u);
    // Dropping the pool's references frees `a` and `b`, so a node leaked by the removal during the
    // visit would show up in the count.
    engine.drainPool();
    EXPECT_EQ(liveCount<Node>(), before - 2);
    root->release();
}

TEST_F(NodeTest, EnteringRunsTheNodesOwnWorkBeforeItsChildrenAndAddingToARunningParentEntersAtOnce) {
    Scene* scene = engine.runScene();
    JournalNode* parent = JournalNode::create("parent", &journal);
    parent->addChild(JournalNode::create("child", &journal));
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    // The journal notes after the base call, so a child's note comes first; the base itself marks the
    // parent running before it enters the children.
    EXPECT_EQ(journal, (std::vector<std::string>{"child.enter", "parent.enter"}));
    journal.clear();
    bool parentRunningWhenChildEntered = false;
    // Reads the parent's running flag at the moment the child enters, which the journal can't
    // show. It is a class of its own because JournalNode records names, not the parent's state.
    class Probe : public Node {
      public:
        bool* seen = nullptr;
        void onEnter() override {
            Node::onEnter();
            *seen = getParent()->isRunning();
        }
    };
    auto* probe = new Probe();
    probe->seen = &parentRunningWhenChildEntered;
    Node* holder = Node::create();
    // The holder is not running yet, so the probe doesn't enter here. It enters when the holder
    // joins the running scene, and that is the order under test.
    holder->addChild(probe);
    // The probe came from plain `new` without autorelease, so the test gives up its own reference
    // here. The holder's reference keeps the probe alive.
    probe->release();
    scene->addChild(holder);
    EXPECT_TRUE(parentRunningWhenChildEntered);
    // Removal first exits the subtree and then cleans it up. The order within each pair comes from
    // where JournalNode writes its note: after the base call for exit, before it for clean-up.
    parent->removeFromParent();
    EXPECT_EQ(journal,
              (std::vector<std::string>{"child.exit", "parent.exit", "parent.cleanup", "child.cleanup"}));
}

TEST_F(NodeTest, EnteringAndExitingByHandResumesAndPausesActionsAndSchedules) {
    Node* display = Node::create();  // lives outside the tree, like an armature display
    // With no parent to hold it, the node would go with the pool at the end of the first stepped
    // frame.
    display->retain();
    int ticks = 0;
    display->schedule([&](float) { ++ticks; }, "tick");
    display->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // The timer and the action are accepted before the node enters, but they stay paused, so ten
    // frames change nothing.
    engine.step(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(display->getPositionX(), 0.0f);
    display->onEnter();
    engine.step(10);
    EXPECT_EQ(ticks, 10);
    // Ten frames of 1/60 s are a sixth of the one-second move, and a sixth of 60 is 10.
    EXPECT_NEAR(display->getPositionX(), 10.0f, 1e-3f);
    display->onExit();
    engine.step(10);
    EXPECT_EQ(ticks, 10);
    EXPECT_NEAR(display->getPositionX(), 10.0f, 1e-3f);
    // No parent will ever clean this node up, so the test drops its timer and action by hand
    // before giving up the last reference.
    display->cleanup();
    display->release();
}

TEST_F(NodeTest, CleanupStopsTheSubtreeButRemovalWithoutItKeepsActionsAndSchedules) {
    Scene* scene = engine.runScene();
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    scene->addChild(parent);
    int ticks = 0;
    child->schedule([&](float) { ++ticks; }, "tick");
    child->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    // Removal drops the scene's reference and the stepped frames drain the pool, so the test needs
    // its own to put the same node back later.
    parent->retain();
    parent->removeFromParentAndCleanup(false);
    engine.step(5);
    EXPECT_EQ(ticks, 0);  // off stage: paused
    scene->addChild(parent);
    engine.step(5);
    EXPECT_EQ(ticks, 5);
    // The move survived the time off stage and still has most of its second left, so it counts as
    // running.
    EXPECT_EQ(child->getNumberOfRunningActions(), 1u);
    // Plain removeFromParent() cleans up, and the clean-up reaches the child although the parent
    // is the one removed.
    parent->removeFromParent();
    EXPECT_FALSE(child->isScheduled("tick"));
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    // Entering again resumes what is merely paused. After a clean-up there is nothing left to
    // resume, so the tick count stays at 5.
    scene->addChild(parent);
    engine.step(5);
    EXPECT_EQ(ticks, 5);
    parent->release();
}

TEST_F(NodeTest, ANodeCanRemoveItselfFromItsOwnTimer) {
    Scene* scene = engine.runScene();
    // Counted with the scene already there, so returning to this number later means that the node
    // itself was freed and not just detached.
    long before = liveCount<Node>();
    Node* node = Node::create();
    scene->addChild(node);
    int fires = 0;
    // No interval is given, so the timer would fire on each of the three frames; a single fire
    // shows that the removal inside the callback also ended the timer. `node` is captured by value
    // because the callback must not depend on the test's local variable.
    node->schedule(
        [&fires, node](float) {
            ++fires;
            node->removeFromParent();
        },
        "bye");
    engine.step(3);
    EXPECT_EQ(fires, 1);
    EXPECT_EQ(liveCount<Node>(), before);
}

TEST_F(NodeTest, ANodeThatDiesWithoutCleanupLeavesNoTimerBehind) {
    int fires = 0;
    {
        Node* node = Node::create();
        node->schedule([&](float) { ++fires; }, "tick");
        // Entering, leaving and entering again must leave one timer, not two, or the first frame
        // would count more than one fire. The node is left running on purpose, with neither onExit
        // nor cleanup called before it dies.
        node->onEnter();
        node->onExit();
        node->onEnter();
    }
    engine.step(1);  // the pool drain at the end of this frame frees the node
    EXPECT_EQ(fires, 1);
    // The callback would still raise the count if the scheduler kept the timer after the node's
    // death.
    engine.step(3);
    EXPECT_EQ(fires, 1);
}

TEST_F(NodeTest, DestroyingAParentDetachesTheChildrenItHeld) {
    Node* parent = Node::create();
    Node* child = Node::create();
    // Keeps the child past its parent's death, so that its parent pointer can be checked
    // afterwards.
    child->retain();
    parent->addChild(child);
    // The pool held the parent's last reference, so this destroys it. The child must then report
    // no parent instead of pointing at freed memory.
    engine.drainPool();
    EXPECT_EQ(child->getParent(), nullptr);
    child->release();
}

TEST_F(NodeTest, RefusesChildrenThatAlreadyHaveAParentOrWouldMakeACycle) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    a->addChild(b);
    b->addChild(c);
    // Accepting this would close the ring a, b, c, a, in which each node holds a reference to the
    // next and none could be freed. The call is refused and the tree stays as it was.
    c->addChild(a);  // a is c's ancestor
    Node* other = Node::create();
    other->addChild(b);  // b has a parent
    EXPECT_EQ(a->getParent(), nullptr);
    EXPECT_EQ(b->getParent(), a);
    EXPECT_EQ(other->getChildrenCount(), 0u);
    // Refusals are logged, and each reason has its own message, so both checks must have been
    // reached.
    EXPECT_TRUE(engine.logContains("under itself"));
    EXPECT_TRUE(engine.logContains("already has a parent"));
}

TEST_F(NodeTest, OpacityAndColourCascadeOnlyWhenEnabled) {
    Node* parent = Node::create();
    Node* child = Node::create();
    parent->addChild(child);
    child->setOpacity(200);
    parent->setOpacity(128);
    // Cascading is off on a new node, so the parent's 128 has no effect on the child yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    parent->setCascadeOpacityEnabled(true);
    // Integer arithmetic: 200 * 128 is 25600, and divided by 255 that is 100 with the fraction
    // dropped. Enabling the cascade updates children that are already attached.
    EXPECT_EQ(child->getDisplayedOpacity(), 200 * 128 / 255);
    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B(255, 0, 128));
    child->setColor(Color3B(100, 100, 255));
    // Each channel is multiplied on its own: 100*255/255 = 100, 100*0/255 = 0 and 255*128/255 =
    // 128.
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 0, 128));
    // Once detached, the child shows its own values again, so the cascade must change just the
    // displayed ones and leave those that were set intact.
    parent->removeChild(child, false);
    EXPECT_EQ(child->getDisplayedOpacity(), 200);
    EXPECT_EQ(child->getDisplayedColor(), Color3B(100, 100, 255));
}

TEST_F(NodeTest, NormalizedPositionFollowsTheParentsSize) {
    Node* parent = Node::create();
    parent->setContentSize(Size(200, 100));
    Node* child = Node::create();
    // Set while there is no parent to measure against; the real position is worked out on joining
    // one. Half of 200 and a quarter of 100 give (100,25).
    child->setNormalizedPosition(Vec2(0.5f, 0.25f));
    parent->addChild(child);
    EXPECT_EQ(child->getPosition(), Vec2(100, 25));
    parent->setContentSize(Size(400, 400));
    EXPECT_EQ(child->getPosition(), Vec2(200, 100));
    child->setPosition(1, 2);  // a plain position ends the normalized one
    parent->setContentSize(Size(10, 10));
    EXPECT_EQ(child->getPosition(), Vec2(1, 2));
}

TEST_F(NodeTest, ActionsRunOnlyOnStageAndDieWithCleanup) {
    Scene* scene = engine.runScene();
    Node* node = Node::create();
    int calls = 0;
    // An instant action would be finished after one frame, so a count still at 0 after two frames
    // shows that it waits for the node to enter.
    node->runAction(CallFunc::create([&] { ++calls; }));
    engine.step(2);
    EXPECT_EQ(calls, 0);
    scene->addChild(node);
    engine.step(1);
    EXPECT_EQ(calls, 1);
    node->runAction(Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })));
    node->removeFromParent();
    // The delay of half a second is 30 frames, so 60 frames would be ample for the second call if
    // the action had outlived the removal.
    engine.step(60);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
