// Touch binding, the screen lock and delayed calls of the scene helper, driven through the engine's real
// view, dispatcher and frame loop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "engine/nodes/LayerColor.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Button.h"

using engine::Director;
using engine::Layer;
using engine::Node;
using engine::Scene;
using engine::Size;
using engine::Vec2;
using engine::ui::TouchEventType;

namespace {

// Boxes and buttons are placed in screen coordinates, and touches are sent at points given in the
// same coordinates.
class NodeHelperTouch : public engine::testing::EngineTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // A 100 by 100 node with its origin at `position` in `parent` (the scene when null).
    Node* addBox(const Vec2& position, Node* parent = nullptr, int z = 0) {
        Node* node = Node::create();
        node->setContentSize(Size(100, 100));
        node->setPosition(position);
        (parent != nullptr ? parent : scene)->addChild(node, z);
        return node;
    }

    // Binds `node` and records the phases its callback sees.
    void record(Node* node, std::vector<int>* phases, bool swallow = true) {
        // The callback keeps a copy of the pointer, so the vector has to outlive the binding or at
        // least the last touch that can reach it. The recorded numbers are 0 for began, 1 for
        // moved, 2 for ended and 3 for cancelled.
        helper->addNodeEvent(
            node, [phases](NodeHelper::_EventParams params) { phases->push_back(params.type); }, swallow);
    }

    engine::ui::Button* addButton(const Vec2& centre, std::vector<TouchEventType>* events) {
        auto* button = engine::ui::Button::create();
        // Switched off so that the button takes the size set on the next line and not one derived
        // from its content.
        button->ignoreContentAdaptWithSize(false);
        button->setContentSize(Size(100, 50));
        button->setPosition(centre);
        button->addTouchEventListener(
            [events](engine::Ref*, TouchEventType type) { events->push_back(type); });
        scene->addChild(button);
        return button;
    }

    NodeHelper* helper = NodeHelper::getInstance();
    Scene* scene = nullptr;
};

using Phases = std::vector<int>;

// The box covers (100, 100) to (200, 200). Where a touch begins decides the claim; after that the
// node hears of each phase wherever the finger is.
TEST_F(NodeHelperTouch, AClaimedTouchReportsEveryPhaseWithoutAHitTest) {
    Node* node = addBox(Vec2(100, 100));
    Phases phases;
    // Starts as the opposite of what the first drag should report, so a callback that did not set
    // it would be noticed.
    bool endedInside = true;
    helper->addNodeEvent(node, [&](NodeHelper::_EventParams params) {
        phases.push_back(params.type);
        EXPECT_EQ(params.getRef<Node*>(), node);
        if (params.isTouchEnded()) {
            endedInside = params.isTouchEndedInSide();
        }
    });

    // Two steps give two moves. The finger lifts at (400, 400), far outside the box: the end is
    // still delivered, and isTouchEndedInSide is what tells the two kinds of end apart.
    engine.drag(Vec2(150, 150), Vec2(400, 400), 2);
    EXPECT_EQ(phases, (Phases{0, 1, 1, 2}));
    EXPECT_FALSE(endedInside);

    phases.clear();
    engine.tap(Vec2(150, 150));
    EXPECT_EQ(phases, (Phases{0, 2}));
    EXPECT_TRUE(endedInside);

    // Sliding onto the node from outside never reaches it; nor does a cancelled touch that began outside.
    phases.clear();
    engine.drag(Vec2(20, 20), Vec2(150, 150), 3);
    engine.touchBegan(Vec2(300, 300));
    engine.touchCancelled(Vec2(150, 150));
    EXPECT_TRUE(phases.empty());

    engine.touchBegan(Vec2(150, 150));
    engine.touchCancelled(Vec2(150, 150));
    EXPECT_EQ(phases, (Phases{0, 3}));
}

// A transform of the box, a touch point and whether the box should claim it. The rotation is in
// degrees and turns clockwise.
struct HitCase {
    const char* name;
    float scale;
    float rotation;
    Vec2 anchor;
    Vec2 point;
    bool claimed;
};

class NodeHelperHit : public NodeHelperTouch, public testing::WithParamInterface<HitCase> {};

// A 100 by 100 node positioned at (200, 200), tested against its bounding box in the parent's space.
TEST_P(NodeHelperHit, ClaimsTouchesThatBeginInTheBoundingBox) {
    const HitCase& c = GetParam();
    Node* node = addBox(Vec2(200, 200));
    node->setAnchorPoint(c.anchor);
    node->setScale(c.scale);
    node->setRotation(c.rotation);
    Phases phases;
    record(node, &phases);
    // Just the beginning is sent, as that is the phase in which a touch is claimed or refused; any
    // recorded phase means a claim.
    engine.touchBegan(c.point);
    EXPECT_EQ(!phases.empty(), c.claimed);
}

// The edges belong to the box: 300 is inside, 301 is not. An anchor in the middle shifts the box
// to 150..250, scale 2 stretches it to 200..400 and scale 0.5 shrinks it to 200..250. A quarter
// turn about the lower left corner swings it down to x 200..300, y 100..200, so (250, 150) hits
// and (250, 250) misses.
INSTANTIATE_TEST_SUITE_P(
    Boxes, NodeHelperHit,
    testing::Values(HitCase{"Inside", 1, 0, Vec2(0, 0), Vec2(250, 250), true},
                    HitCase{"LowerEdge", 1, 0, Vec2(0, 0), Vec2(200, 200), true},
                    HitCase{"UpperEdge", 1, 0, Vec2(0, 0), Vec2(300, 300), true},
                    HitCase{"JustOutside", 1, 0, Vec2(0, 0), Vec2(301, 250), false},
                    HitCase{"AnchorMiddleMovesTheBox", 1, 0, Vec2(0.5f, 0.5f), Vec2(160, 160), true},
                    HitCase{"AnchorMiddleLeavesTheOldCorner", 1, 0, Vec2(0.5f, 0.5f), Vec2(260, 260), false},
                    HitCase{"ScaledUp", 2, 0, Vec2(0, 0), Vec2(390, 390), true},
                    HitCase{"ScaledDown", 0.5f, 0, Vec2(0, 0), Vec2(260, 260), false},
                    HitCase{"RotatedQuarterTurn", 1, 90, Vec2(0, 0), Vec2(250, 150), true},
                    HitCase{"RotatedAwayFromThePoint", 1, 90, Vec2(0, 0), Vec2(250, 250), false}),
    [](const testing::TestParamInfo<HitCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST_F(NodeHelperTouch, HiddenNodesAndHiddenAncestorsPassTouchesOn) {
    Node* below = addBox(Vec2(100, 100));
    Phases belowPhases;
    record(below, &belowPhases);

    Node* parent = Node::create();
    // Placed above `below`, so that the box inside it is offered the touch first and swallows it
    // while both are visible.
    scene->addChild(parent, 1);
    Node* node = addBox(Vec2(100, 100), parent);
    Phases phases;
    record(node, &phases);

    engine.tap(Vec2(150, 150));
    EXPECT_EQ(phases, (Phases{0, 2}));
    EXPECT_TRUE(belowPhases.empty());

    // Hides first the node itself, then its parent while the node's own flag is still true. In
    // either state the touch must fall through to the box below.
    for (Node* hidden : {node, parent}) {
        phases.clear();
        belowPhases.clear();
        hidden->setVisible(false);
        engine.tap(Vec2(150, 150));
        EXPECT_TRUE(phases.empty());
        EXPECT_EQ(belowPhases, (Phases{0, 2}));
        // Restored before the next round, which would otherwise not show that a hidden parent is
        // enough.
        hidden->setVisible(true);
    }
}

// Two boxes cover the same spot. The upper one claims the tap in both rounds; its swallow flag
// decides whether the lower one hears of it as well.
TEST_F(NodeHelperTouch, OnlyASwallowingClaimHidesTheTouchFromListenersBelow) {
    for (bool swallow : {true, false}) {
        Node* below = addBox(Vec2(100, 100));
        Node* above = addBox(Vec2(100, 100), nullptr, 1);
        Phases belowPhases;
        Phases abovePhases;
        record(below, &belowPhases);
        record(above, &abovePhases, swallow);
        engine.tap(Vec2(150, 150));
        EXPECT_EQ(abovePhases, (Phases{0, 2})) << swallow;
        EXPECT_EQ(belowPhases.empty(), swallow) << swallow;
        // The recorded vectors end with this round, so both nodes leave the scene before the next
        // one starts; they would also still answer its tap.
        below->removeFromParent();
        above->removeFromParent();
    }
}

TEST_F(NodeHelperTouch, AMovableNodeFollowsTheFingerByItsWorldDelta) {
    Node* parent = Node::create();
    parent->setScale(2);
    scene->addChild(parent);
    // At (50, 50) in a parent scaled by 2: the box covers (100, 100)..(300, 300) on the screen.
    Node* node = addBox(Vec2(50, 50), parent);
    Phases phases;
    helper->addNodeMoveEvent(node, [&](NodeHelper::_EventParams params) { phases.push_back(params.type); });

    // The finger travels (20, -10) in world units, and that is added unchanged to the position in
    // the parent: (50, 50) becomes (70, 40). The delta is not divided by the parent's scale.
    engine.drag(Vec2(120, 120), Vec2(140, 110), 2);
    EXPECT_EQ(node->getPosition(), Vec2(70, 40));
    // The parent's scale doubles the move on the screen.
    EXPECT_EQ(node->convertToWorldSpace(Vec2(0, 0)), Vec2(140, 80));
    EXPECT_EQ(phases, (Phases{0, 1, 1, 2}));
}

TEST_F(NodeHelperTouch, ACallbackMayRemoveItsNode) {
    Node* node = addBox(Vec2(100, 100));
    // Removing the node drops the scene's reference while its own callback is running; this one
    // keeps the node valid for the checks after the drag.
    node->retain();
    Phases phases;
    helper->addNodeEvent(node, [&](NodeHelper::_EventParams params) {
        phases.push_back(params.type);
        node->removeFromParent();
    });
    engine.drag(Vec2(150, 150), Vec2(160, 160), 2);
    // The moves and the end of the same touch are not delivered once the node has left the scene.
    EXPECT_EQ(phases, (Phases{0}));
    EXPECT_EQ(node->getParent(), nullptr);
    node->release();
}

// A touch is tested in the space of the node's parent, and the running scene has none. Its binding
// therefore refuses the touch, which the box still receives in full.
TEST_F(NodeHelperTouch, ANodeWithoutAParentRefusesTouches) {
    Phases scenePhases;
    record(scene, &scenePhases);
    Node* below = addBox(Vec2(100, 100));
    Phases belowPhases;
    record(below, &belowPhases);
    engine.tap(Vec2(150, 150));
    EXPECT_TRUE(scenePhases.empty());
    EXPECT_EQ(belowPhases, (Phases{0, 2}));
    // Binding null answers null and does not need a callback.
    EXPECT_EQ(helper->addNodeEvent(nullptr, nullptr), nullptr);
}

// --- screen lock --------------------------------------------------------------------------------------

TEST_F(NodeHelperTouch, ALockSwallowsTouchesUntilOneUnlock) {
    std::vector<TouchEventType> events;
    addButton(Vec2(320, 480), &events);
    Phases phases;
    record(addBox(Vec2(0, 0)), &phases);

    helper->lockScreen();
    // The second call must not stack another lock, because locks are not counted: a single unlock
    // below has to open the screen again.
    helper->lockScreen();
    // The lock is an ordinary child of the scene, found by its tag. Its order among the children
    // is what places it in front of them.
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG)->getLocalZOrder(), NodeHelper::LOCK_Z_ORDER);
    size_t locks = 0;
    for (Node* child : scene->getChildren()) {
        locks += child->getTag() == NodeHelper::LOCK_TAG ? 1 : 0;
    }
    // getChildByTag would hide a duplicate by answering one match, so the children are counted.
    EXPECT_EQ(locks, 1u);

    engine.tap(Vec2(320, 480));
    engine.tap(Vec2(50, 50));
    EXPECT_TRUE(events.empty());
    EXPECT_TRUE(phases.empty());

    // A node added above the lock still gets touches first.
    Phases abovePhases;
    record(addBox(Vec2(500, 800), nullptr, NodeHelper::LOCK_Z_ORDER + 1), &abovePhases);
    engine.tap(Vec2(550, 850));
    EXPECT_EQ(abovePhases, (Phases{0, 2}));

    helper->unlockScreen();
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    engine.tap(Vec2(320, 480));
    engine.tap(Vec2(50, 50));
    // The button and the box each see one tap, the one sent after the unlock; nothing swallowed
    // earlier is replayed.
    EXPECT_EQ(events, (std::vector<TouchEventType>{TouchEventType::BEGAN, TouchEventType::ENDED}));
    EXPECT_EQ(phases, (Phases{0, 2}));
}

// The lock becomes a child of the given layer, so its high order counts among that layer's
// children. `front` lies over the whole layer, lock included, and keeps its touches.
TEST_F(NodeHelperTouch, ALockOfOneLayerLeavesTheRestOfTheScreenOpen) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    Phases inLayer;
    record(addBox(Vec2(100, 100), layer), &inLayer);
    Layer* front = Layer::create();
    scene->addChild(front, 1);
    Phases inFront;
    record(addBox(Vec2(300, 300), front), &inFront);

    helper->lockScreen(layer);
    EXPECT_NE(layer->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    EXPECT_EQ(scene->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
    engine.tap(Vec2(150, 150));
    engine.tap(Vec2(350, 350));
    EXPECT_TRUE(inLayer.empty());
    EXPECT_EQ(inFront, (Phases{0, 2}));

    helper->unlockScreen(layer);
    engine.tap(Vec2(150, 150));
    EXPECT_EQ(inLayer, (Phases{0, 2}));
}

// --- delayed calls ------------------------------------------------------------------------------------

TEST_F(NodeHelperTouch, ADelayedCallNeverRunsInsideTheCall) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int calls = 0;
    const std::string identifier = helper->delayInvoked(
        0, [&] { ++calls; }, layer);
    EXPECT_EQ(identifier.size(), 36u);
    EXPECT_EQ(calls, 0);
    engine.step();
    EXPECT_EQ(calls, 1);
    // A further second of frames shows that the call is not repeated.
    engine.advance(1);
    EXPECT_EQ(calls, 1);
    // Whatever carries the delay is not left behind as a child of the layer.
    EXPECT_EQ(layer->getChildrenCount(), 0u);
}

TEST_F(NodeHelperTouch, ADelayedCallRunsInTheFrameItsTimeIsReached) {
    int calls = 0;
    helper->delayInvoked(0.5f, [&] { ++calls; });
    // A step is a sixtieth of a second, so 0.5 s is reached in step 30: 29 steps stay silent and
    // one more runs the call.
    engine.step(29);
    EXPECT_EQ(calls, 0);
    engine.step();
    EXPECT_EQ(calls, 1);
}

TEST_F(NodeHelperTouch, ADelayedCallIsDroppedWithItsNodeOrScene) {
    Layer* layer = Layer::create();
    scene->addChild(layer);
    int calls = 0;
    helper->delayInvoked(
        0, [&] { ++calls; }, layer);
    // Removed before any frame has passed, so even a call with no delay is lost with its node.
    layer->removeFromParent();

    // Bound to the running scene; replacing the scene drops it.
    helper->delayInvoked(0.5f, [&] { ++calls; });
    Director::getInstance()->replaceScene(Scene::create());
    // Twice the delay of the second call; its counter would move here if the call had survived the
    // change of scene.
    engine.advance(1);
    EXPECT_EQ(calls, 0);
}

TEST_F(NodeHelperTouch, ADelayedCallWaitsWhileItsNodeIsOffStage) {
    Layer* layer = Layer::create();
    // No parent holds the layer yet, so this reference keeps it alive through the frames that
    // follow.
    layer->retain();
    int calls = 0;
    helper->delayInvoked(
        0.25f, [&] { ++calls; }, layer);
    // Four times the delay passes without a call, because time does not count for a node outside
    // the running scene.
    engine.advance(1);
    EXPECT_EQ(calls, 0);
    scene->addChild(layer);
    engine.advance(0.25);
    EXPECT_EQ(calls, 1);
    layer->release();
}

TEST_F(NodeHelperTouch, ADelayedCallMayRemoveTheNodeItIsBoundTo) {
    Layer* layer = Layer::create();
    // The callback removes the layer from its parent while the delayed call bound to it is still
    // being carried out; this reference keeps the layer valid for the checks and is given back at
    // the end.
    layer->retain();
    scene->addChild(layer);
    int calls = 0;
    helper->delayInvoked(
        0,
        [&] {
            ++calls;
            layer->removeFromParent();
        },
        layer);
    engine.advance(0.5);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(layer->getParent(), nullptr);
    layer->release();
}

// Builds its own engine instead of using the fixture, whose SetUp would already start a scene.
TEST(NodeHelperWithoutScene, LockAndDelayDoNothing) {
    engine::testing::TestEngine engine;
    NodeHelper* helper = NodeHelper::getInstance();
    helper->lockScreen();
    helper->unlockScreen();
    int calls = 0;
    // An identifier of the usual length is answered even though the call is dropped, so the result
    // does not tell a caller whether anything was scheduled.
    EXPECT_EQ(helper->delayInvoked(0, [&] { ++calls; }).size(), 36u);
    // A scene started afterwards inherits nothing: neither the delayed call nor a lock turns up in
    // it.
    engine.runScene();
    engine.advance(1);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(Director::getInstance()->getRunningScene()->getChildByTag(NodeHelper::LOCK_TAG), nullptr);
}

// --- lookups and widgets ------------------------------------------------------------------------------

TEST_F(NodeHelperTouch, FindsNodesByNameDepthFirstAndWidgetsOnlyAsWidgets) {
    Node* branch = Node::create();
    scene->addChild(branch);
    Node* deep = Node::create();
    deep->setName("item");
    branch->addChild(deep);
    Node* shallow = Node::create();
    shallow->setName("item");
    scene->addChild(shallow);
    std::vector<TouchEventType> events;
    engine::ui::Button* button = addButton(Vec2(320, 480), &events);
    button->setName("btn_play");

    // `branch` was added first and is searched to the bottom before its sibling, so the deeper
    // "item" wins over the one directly under the scene.
    EXPECT_EQ(helper->findViewByName<Node*>(scene, "item"), deep);
    EXPECT_EQ(helper->findViewByName<Node*>(scene, "missing"), nullptr);
    EXPECT_EQ(helper->findViewByName<Node*>(nullptr, "item"), nullptr);
    // The name matches but the type does not, and the lookup answers null instead of a wrongly
    // typed pointer. Without a type argument it looks for widgets, so the plain nodes named "item"
    // do not count there either.
    EXPECT_EQ(helper->findViewByName<engine::ui::Button*>(scene, "item"), nullptr);
    EXPECT_EQ(helper->findViewByName(scene, "item"), nullptr);

    // The callback given with the lookup replaces the button's own.
    int replaced = 0;
    EXPECT_EQ(helper->findViewByName(scene, "btn_play", [&](engine::Ref*, TouchEventType) { ++replaced; }),
              button);
    engine.tap(Vec2(320, 480));
    // One tap is two events, began and ended, and both go to the new callback.
    EXPECT_EQ(replaced, 2);
    EXPECT_TRUE(events.empty());
}

TEST_F(NodeHelperTouch, WidgetCallbacksGoToTheOutermostWidgetOfEachBranch) {
    // A 100 by 50 widget centred on `world`, given in its parent's space through the parent's transform.
    auto place = [](engine::ui::Widget* widget, const char* name, Node* parent, const Vec2& world) {
        widget->setName(name);
        widget->ignoreContentAdaptWithSize(false);
        widget->setContentSize(Size(100, 50));
        // Uses the parent's current transform, so a parent has to be placed before its children
        // are.
        widget->setPosition(parent->convertToNodeSpace(world));
        parent->addChild(widget);
        return widget;
    };
    // outer (button) holds inner (button); plain (node) holds lone (button); panel (widget) holds nested
    // (button).
    auto* outer = place(engine::ui::Button::create(), "outer", scene, Vec2(100, 100));
    place(engine::ui::Button::create(), "inner", outer, Vec2(100, 300));
    Node* plain = Node::create();
    scene->addChild(plain);
    place(engine::ui::Button::create(), "lone", plain, Vec2(300, 100));
    auto* panel = place(engine::ui::Widget::create(), "panel", scene, Vec2(500, 100));
    // A bare widget does not take touches by itself; without this the tap at (500, 100) would not
    // reach the panel and "widget:panel" would be missing.
    panel->setTouchEnabled(true);
    place(engine::ui::Button::create(), "nested", panel, Vec2(300, 300));

    std::vector<std::string> ended;
    // Answers a callback that labels what it records. `kind` is copied because the argument is
    // gone by the time a touch arrives, while `ended` is shared by reference.
    auto recordAs = [&ended](const std::string& kind) {
        return [&ended, kind](engine::Ref* sender, TouchEventType type) {
            // Keeps one entry for each tap, as a tap also reports its beginning.
            if (type == TouchEventType::ENDED) {
                ended.push_back(kind + ":" + static_cast<Node*>(sender)->getName());
            }
        };
    };
    // The walk passes through plain nodes and stops at the first widget of each branch. It reaches
    // `outer`, `lone` and `panel`, but not `inner` or `nested`.
    helper->setWidgetsEvent(scene, recordAs("widget"));
    // Starting from the panel reaches the button that the previous walk left out.
    helper->setButtonsEvent(panel, recordAs("button"));
    helper->setWidgetsEvent(nullptr, recordAs("none"));

    for (const Vec2& point :
         {Vec2(100, 100), Vec2(100, 300), Vec2(300, 100), Vec2(500, 100), Vec2(300, 300)}) {
        engine.tap(point);
    }
    // Five taps give four entries: the one at (100, 300) lands on `inner`, which neither walk gave
    // a callback.
    EXPECT_EQ(ended,
              (std::vector<std::string>{"widget:outer", "widget:lone", "widget:panel", "button:nested"}));
}

TEST_F(NodeHelperTouch, WidgetsFoundByNameTakeCallbacksOrBindings) {
    auto* root = engine::ui::Widget::create();
    scene->addChild(root);
    std::vector<TouchEventType> own;
    engine::ui::Button* button = addButton(Vec2(320, 480), &own);
    button->setName("btn_ok");
    // The scene held the button; this reference carries it over until `root` has taken it.
    button->retain();
    button->removeFromParent();
    root->addChild(button);
    button->release();

    std::vector<TouchEventType> replaced;
    helper->addWidgetEvent(root, "btn_ok",
                           [&](engine::Ref*, TouchEventType type) { replaced.push_back(type); });
    // A name that is not found is ignored, with no need for a valid callback.
    helper->addWidgetEvent(root, "btn_missing", nullptr);
    engine.tap(Vec2(320, 480));
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(replaced.size(), 2u);

    // A widget of a layout that does not take touches itself (a picture) is bound as a plain node; a node
    // that is not a widget is not bound.
    engine::ui::Widget* picture = engine::ui::Widget::create();
    picture->setName("img_bed");
    picture->ignoreContentAdaptWithSize(false);
    picture->setContentSize(Size(100, 100));
    picture->setPosition(Vec2(100, 100));
    root->addChild(picture);
    Phases phases;
    // The binding is answered when the name belongs to a widget; the two null answers further down
    // are a plain node and an unknown name.
    EXPECT_NE(helper->addCSBEvent(root, "img_bed",
                                  [&](NodeHelper::_EventParams params) { phases.push_back(params.type); }),
              nullptr);
    engine.tap(Vec2(120, 120));
    EXPECT_EQ(phases, (Phases{0, 2}));

    Node* label = Node::create();
    label->setName("label");
    root->addChild(label);
    EXPECT_EQ(helper->addCSBEvent(root, "label", nullptr), nullptr);
    EXPECT_EQ(helper->addCSBEvent(root, "btn_missing", nullptr), nullptr);
}

// --- node utilities -----------------------------------------------------------------------------------

TEST_F(NodeHelperTouch, VisibilityCountsEveryAncestorAndNoNodeIsVisible) {
    Node* grandparent = addBox(Vec2(0, 0));
    Node* parent = addBox(Vec2(0, 0), grandparent);
    Node* node = addBox(Vec2(0, 0), parent);
    // With no node there is nothing hidden, so null counts as visible. The climb up the parents
    // can end on this answer.
    EXPECT_TRUE(helper->isAncestorsVisible(nullptr));
    EXPECT_TRUE(helper->isAncestorsVisible(node));
    grandparent->setVisible(false);
    EXPECT_FALSE(helper->isAncestorsVisible(node));
    // Visibility is followed upwards: a hidden child does not affect the scene above it.
    EXPECT_TRUE(helper->isAncestorsVisible(scene));
    // Shown again so that the last answer can come from the node's own flag, which counts along
    // with those of its ancestors.
    grandparent->setVisible(true);
    node->setVisible(false);
    EXPECT_FALSE(helper->isAncestorsVisible(node));
}

// The position of the rectangle goes through the parents' transforms but its size does not, so
// under a scaled parent it differs from what is drawn.
TEST_F(NodeHelperTouch, ANodesRectangleIsItsWorldOriginWithItsUnscaledSize) {
    Node* parent = addBox(Vec2(100, 50));
    parent->setAnchorPoint(Vec2(0, 0));
    parent->setScale(2);
    Node* node = addBox(Vec2(10, 20), parent);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    // The node's corner sits at (-40, -30) in its parent, which doubles it from (100, 50).
    EXPECT_EQ(helper->getNodeRect(node), engine::Rect(20, -10, 100, 100));
    EXPECT_TRUE(helper->isPointInNode(Vec2(120, 90), node)) << "edges count";
    EXPECT_FALSE(helper->isPointInNode(Vec2(150, 50), node))
        << "drawn there at scale 2, but outside the rect";
    EXPECT_FALSE(helper->isPointInNode(Vec2(0, 0), nullptr));

    // Adds to the position in the parent's space: 10 + 5 = 15 and 20 - 7 = 13.
    helper->setPositionBy(node, 5, -7);
    EXPECT_EQ(node->getPosition(), Vec2(15, 13));
}

// The rectangle's origin is taken as the centre of the layer, not its corner: 100 - 50 / 2 = 75
// and 200 - 40 / 2 = 180.
TEST_F(NodeHelperTouch, AColourLayerIsCentredOnTheRectanglesOrigin) {
    engine::LayerColor* layer =
        helper->createLayerColor(engine::Rect(100, 200, 50, 40), engine::Color4B(1, 2, 3, 4));
    ASSERT_NE(layer, nullptr);
    scene->addChild(layer);
    EXPECT_EQ(layer->getBoundingBox(), engine::Rect(75, 180, 50, 40));
    EXPECT_EQ(layer->getColor(), engine::Color3B(1, 2, 3));
    // The fourth part of the colour ends up as the layer's opacity, apart from the three that make
    // its colour.
    EXPECT_EQ(layer->getOpacity(), 4);
}

}  // namespace
