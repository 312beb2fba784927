// Touch dispatch through the real view and dispatcher: claim order over the scene graph and fixed
// priorities, swallowing, later phases only for claimers, changes during a dispatch, pause off stage, and
// the keyboard.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include "engine/base/LiveCounter.h"
#include "engine/scene/EventCustom.h"
#include "engine/scene/EventKeyboard.h"
#include "engine/scene/EventListenerKeyboard.h"
#include "engine/scene/Touch.h"
#include "tests/engine/scene/EventTestStage.h"

namespace engine::testing_events {
namespace {

// Sends touches and keys through the view and compares what the listeners recorded with an
// expected text. Tables of scene-building lambdas cover the order of one tap, a change between two
// taps and a change made from inside the first tap; their fixtures derive from EventStage, so a
// builder receives the running test as its stage. Listeners append to the shared _calls, and
// calls() joins and empties it, so a comparison covers what happened since the previous one. The
// remaining tests use aliases of EventStage, which give separate suite names to one fixture.
struct OrderCase {
    const char* name;
    std::function<void(EventStage&, Scene*)> build;
    // What one tap records: the listeners asked to claim, in order, then the ends of the claimers.
    const char* expected;
};

class ClaimOrder : public EventStage, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(ClaimOrder, AsksFrontMostFirstAndEndsOnlyForClaimers) {
    GetParam().build(*this, _scene);
    tap();
    // A name without a matching ":ended" belongs to a listener that was asked and refused. A name
    // missing altogether was never asked, because a listener in front swallowed the touch.
    EXPECT_EQ(calls(), GetParam().expected);
}

const OrderCase ORDER_CASES[] = {
    {"LockLayerHidesTheButtonsBelow",
     [](EventStage& s, Scene* scene) {
         // Both buttons would claim if asked. Their absence from the expected text shows that the
         // layer at z 65534 came first and kept the touch from the panel at z 0.
         Node* panel = s.child(scene);
         s.listen(s.child(panel), "button1", true, true);
         s.listen(s.child(panel), "button2", true, true);
         s.listen(s.child(scene, 65534), "lock", true, true);
     },
     "lock,lock:ended"},
    {"NodeAboveTheLockLayerStillWins",
     [](EventStage& s, Scene* scene) {
         s.listen(s.child(scene, 65534), "lock", true, true);
         // The swallow flag counts only together with a claim: "top" is set to swallow but
         // refuses, so the touch goes on to "lock".
         s.listen(s.child(scene, 65535), "top", false, true);
     },
     "top,lock,lock:ended"},
    {"LaterAddedSiblingFirst",
     [](EventStage& s, Scene* scene) {
         // At equal z the sibling added later is drawn later and therefore lies in front, which
         // reverses the order of adding.
         s.listen(s.child(scene), "a", false, true);
         s.listen(s.child(scene), "b", false, true);
         s.listen(s.child(scene), "c", false, true);
     },
     "c,b,a"},
    {"HigherLocalZFirstWhateverTheArrival",
     [](EventStage& s, Scene* scene) {
         s.listen(s.child(scene, 5), "z5", false, true);
         s.listen(s.child(scene, 1), "z1", false, true);
         s.listen(s.child(scene, 3), "z3", false, true);
     },
     "z5,z3,z1"},
    {"ChildrenBeforeTheirParentNegativeZAfterIt",
     [](EventStage& s, Scene* scene) {
         // The order is that of drawing, reversed. Children at z 0 and above are drawn over their
         // parent and asked before it (1, then 0); negative ones lie behind it, so -1 comes next
         // and the subtree of the -2 node last.
         Node* parent = s.child(scene);
         s.listen(parent, "parent", false, true);
         s.listen(s.child(parent, -1), "below", false, true);
         s.listen(s.child(parent, 0), "zero", false, true);
         s.listen(s.child(parent, 1), "one", false, true);
         s.listen(s.child(s.child(parent, -2)), "grandchildOfBelow", false, true);
     },
     "one,zero,parent,below,grandchildOfBelow"},
    {"ASiblingSubtreeDrawnLaterIsAskedWhole",
     [](EventStage& s, Scene* scene) {
         // Local z ranks siblings only. The 100 and -100 are never compared with each other; the
         // parents are, and at equal z the later "front" brings its whole subtree ahead.
         Node* back = s.child(scene, 0);
         Node* front = s.child(scene, 0);
         s.listen(s.child(back, 100), "backChildAtHighZ", false, true);
         s.listen(s.child(front, -100), "frontChildAtNegativeZ", false, true);
     },
     "frontChildAtNegativeZ,backChildAtHighZ"},
    {"NonSwallowingClaimerLetsTheNextClaim",
     [](EventStage& s, Scene* scene) {
         s.listen(s.child(scene), "bottom", true, true);
         s.listen(s.child(scene), "middle", true, true);
         // "top" claims but lets the touch pass, so "middle" is asked too; that one swallows, and
         // "bottom" hears nothing. Both claimers then get the end, in the order in which they
         // claimed.
         s.listen(s.child(scene), "top", true, false);
     },
     "top,middle,top:ended,middle:ended"},
    {"FixedPrioritiesAroundTheSceneGraph",
     [](EventStage& s, Scene* scene) {
         // Everyone refuses, so the text shows the full order: negative priorities ascending, then
         // the scene graph, then positive ones ascending. The two listeners at -1 keep their order
         // of registration.
         s.listenFixed(2, "+2", false, true);
         s.listenFixed(-1, "-1a", false, true);
         s.listen(s.child(scene), "node", false, true);
         s.listenFixed(1, "+1", false, true);
         s.listenFixed(-5, "-5", false, true);
         s.listenFixed(-1, "-1b", false, true);
     },
     "-5,-1a,-1b,node,+1,+2"},
    {"SwallowingSceneGraphClaimHidesPositiveFixed",
     [](EventStage& s, Scene* scene) {
         // "+1" is registered first and would claim, yet its turn comes after the scene graph,
         // where "node" swallows. "-1" has its turn earlier and claims without swallowing, so both
         // it and "node" get the end.
         s.listenFixed(1, "+1", true, true);
         s.listen(s.child(scene), "node", true, true);
         s.listenFixed(-1, "-1", true, false);
     },
     "-1,node,-1:ended,node:ended"},
    {"HigherGlobalZFirstWhateverTheTree",
     [](EventStage& s, Scene* scene) {
         Node* deepBack = s.child(s.child(scene, -10));
         // Global z is compared before the position in the tree: 1 beats the default of the other
         // node, although this one hangs under a parent at z -10 and its rival stands at z 10.
         deepBack->setGlobalZOrder(1.0f);
         s.listen(deepBack, "globalZ1", false, true);
         s.listen(s.child(scene, 10), "front", false, true);
     },
     "globalZ1,front"},
    {"TwoListenersOfOneNodeInOrderOfAdding",
     [](EventStage& s, Scene* scene) {
         // Listeners sharing a node run in the order of adding, unlike sibling nodes, where the
         // later one goes first.
         Node* node = s.child(scene);
         s.listen(node, "first", false, true);
         s.listen(node, "second", false, true);
     },
     "first,second"},
};

// The case name becomes part of the test name, so it has to be unique within the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, ClaimOrder, ::testing::ValuesIn(ORDER_CASES),
                         [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

using TouchPhases = EventStage;

TEST_F(TouchPhases, MovedEndedAndCancelledGoOnlyToClaimersInOrder) {
    // Listed from back to front, since later siblings are asked first. "refuses" sits behind the
    // swallowing claimer and is not even asked, while "alsoRefuses" is asked and then left out of
    // the later phases.
    listen(child(_scene), "refuses", false, true);
    listen(child(_scene), "claimsAndSwallows", true, true);
    listen(child(_scene), "claimsWithoutSwallowing", true, false);
    listen(child(_scene), "alsoRefuses", false, false);

    touchBegin(Vec2(10, 10));
    EXPECT_EQ(calls(), "alsoRefuses,claimsWithoutSwallowing,claimsAndSwallows");
    touchMove(Vec2(20, 30));
    EXPECT_EQ(calls(), "claimsWithoutSwallowing:moved,claimsAndSwallows:moved");
    touchEnd(Vec2(20, 30));
    EXPECT_EQ(calls(), "claimsWithoutSwallowing:ended,claimsAndSwallows:ended");
    // Claims end with their touch: a move after the end reaches nobody.
    touchMove(Vec2(40, 40));
    EXPECT_EQ(calls(), "");

    touchBegin(Vec2(10, 10), 7);
    // Throws away the records of the second touch's beginning, so that the comparison below holds
    // nothing but its cancellation.
    calls();
    touchCancel(Vec2(10, 10), 7);
    EXPECT_EQ(calls(), "claimsWithoutSwallowing:cancelled,claimsAndSwallows:cancelled");
}

// The previous location is that of the report before, and at the beginning it equals the current
// one. The first move goes from (100,200) to (130,160), hence the delta (30,-40); the end repeats
// the last position, hence (0,0). The start stays (100,200) throughout.
TEST_F(TouchPhases, TouchCarriesWorldLocationsAndTheTargetNode) {
    Node* node = child(_scene);
    auto* listener = EventListenerTouchOneByOne::create();
    std::vector<std::string> seen;
    auto describe = [&seen, node](const char* phase, Touch* touch, Event* event) {
        seen.push_back(std::string(phase) + " at " + pointText(touch->getLocation()) + " from " +
                       pointText(touch->getPreviousLocation()) + " start " +
                       pointText(touch->getStartLocation()) + " delta " + pointText(touch->getDelta()) +
                       (event->getCurrentTarget() == node ? "" : " wrong target"));
    };
    listener->onTouchBegan = [&](Touch* t, Event* e) {
        describe("began", t, e);
        return true;
    };
    listener->onTouchMoved = [&](Touch* t, Event* e) { describe("moved", t, e); };
    listener->onTouchEnded = [&](Touch* t, Event* e) { describe("ended", t, e); };
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);

    touchBegin(Vec2(100, 200));
    touchMove(Vec2(130, 160));
    touchMove(Vec2(150, 150));
    touchEnd(Vec2(150, 150));
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "began at (100,200) from (100,200) start (100,200) delta (0,0)",
                        "moved at (130,160) from (100,200) start (100,200) delta (30,-40)",
                        "moved at (150,150) from (130,160) start (100,200) delta (20,-10)",
                        "ended at (150,150) from (150,150) start (100,200) delta (0,0)",
                    }));
}

// Swallowing is decided touch by touch, not for the whole report. Of the world x values 100, 400
// and 500 only the first is below 320, half the view's width, so the all-at-once listener receives
// the other two as one shorter list. The swallowed touch stays hidden from it in the later phases
// as well, although the claimer has no callbacks for them.
TEST_F(TouchPhases, AllAtOnceListenerGetsTheTouchesNobodySwallowed) {
    // The one-by-one listener swallows touches on the left half only.
    auto* left = EventListenerTouchOneByOne::create();
    left->setSwallowTouches(true);
    left->onTouchBegan = [](Touch* touch, Event*) { return touch->getLocation().x < 320; };
    dispatcher()->addEventListenerWithSceneGraphPriority(left, child(_scene, 1));

    auto* multi = EventListenerTouchAllAtOnce::create();
    std::vector<std::string> seen;
    auto record = [&seen](const char* phase) {
        return [&seen, phase](const std::vector<Touch*>& touches, Event*) {
            std::string line = phase;
            for (Touch* touch : touches) {
                line += " " + std::to_string(static_cast<int>(touch->getLocation().x));
            }
            seen.push_back(line);
        };
    };
    multi->onTouchesBegan = record("began");
    multi->onTouchesMoved = record("moved");
    multi->onTouchesEnded = record("ended");
    dispatcher()->addEventListenerWithSceneGraphPriority(multi, child(_scene, 0));

    intptr_t ids[] = {1, 2, 3};
    Vec2 points[] = {Vec2(100, 100), Vec2(400, 100), Vec2(500, 100)};
    float xs[3], ys[3];
    for (int i = 0; i < 3; ++i) {
        // The view expects screen pixels, while the listeners read world points, so the positions
        // are converted before they are sent.
        Vec2 screen = _view->convertWorldToScreen(points[i]);
        xs[i] = screen.x;
        ys[i] = screen.y;
    }
    // All three phases send the same positions, which is why each expected line carries 400 and
    // 500.
    _view->handleTouchesBegin(3, ids, xs, ys);
    _view->handleTouchesMove(3, ids, xs, ys);
    _view->handleTouchesEnd(3, ids, xs, ys);
    EXPECT_EQ(seen, (std::vector<std::string>{"began 400 500", "moved 400 500", "ended 400 500"}));
}

TEST_F(TouchPhases, StopPropagationEndsTheTouchForEveryLaterListener) {
    listen(child(_scene), "below", true, false);
    listenFixed(5, "fixedAfter", true, false);
    auto* stopper = EventListenerTouchOneByOne::create();
    // Returns false, so it is the stopped event and not a swallowed claim that silences the
    // others. "below" and "fixedAfter" would both claim if they were asked, and with no claimers
    // the end of the tap records nothing.
    stopper->onTouchBegan = [this](Touch*, Event* event) {
        _calls.push_back("stopper");
        event->stopPropagation();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(stopper, child(_scene));
    tap();
    EXPECT_EQ(calls(), "stopper");
}

// --- changes during a dispatch ------------------------------------------------------------------------

using ChangesDuringDispatch = EventStage;

// "above" is the later sibling and so is asked first. By then "below" already has its place in the
// order of this touch, so the dispatcher has to notice the removal before making the call.
TEST_F(ChangesDuringDispatch, ListenerRemovedByAnEarlierOneIsNotCalled) {
    auto* below = listen(child(_scene), "below", true, true);
    auto* above = EventListenerTouchOneByOne::create();
    above->onTouchBegan = [this, below](Touch*, Event*) {
        _calls.push_back("above");
        dispatcher()->removeEventListener(below);
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(above, child(_scene));
    tap();
    EXPECT_EQ(calls(), "above");
    // The pool has not been drained since the listener was created, so the pointer can still be
    // read after the dispatcher let go of it.
    EXPECT_FALSE(below->isRegistered());
}

// The callback returns true after its own removal. That answer must not leave a claim behind, or
// "self:ended" would follow at the end of the tap.
TEST_F(ChangesDuringDispatch, ListenerRemovingItselfWhileClaimingGetsNoLaterPhase) {
    auto* self = EventListenerTouchOneByOne::create();
    self->onTouchBegan = [this, self](Touch*, Event*) {
        _calls.push_back("self");
        dispatcher()->removeEventListener(self);
        return true;
    };
    self->onTouchEnded = [this](Touch*, Event*) { _calls.push_back("self:ended"); };
    self->setSwallowTouches(true);
    dispatcher()->addEventListenerWithSceneGraphPriority(self, child(_scene, 1));
    tap();
    EXPECT_EQ(calls(), "self");
}

TEST_F(ChangesDuringDispatch, NodeDestroyedByAnotherListenerIsNotCalled) {
    Node* doomed = child(_scene);
    listen(doomed, "doomed", true, true);
    auto* killer = EventListenerTouchOneByOne::create();
    killer->onTouchBegan = [this, doomed](Touch*, Event*) {
        _calls.push_back("killer");
        doomed->removeFromParent();
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(killer, child(_scene));
    drainPool();  // the scene now holds the only reference, so removal destroys the node at once
    // Counted after the drain, so that no node waiting in the pool blurs the figure; the tap must
    // then bring it down by exactly one.
    long nodesBefore = liveCount<Node>();
    tap();
    EXPECT_EQ(calls(), "killer");
    EXPECT_EQ(liveCount<Node>(), nodesBefore - 1);
}

// The first move still reaches both claimers, the second one just "below". Since the pool was
// drained, the removal destroys the node while its own listener's callback is running, so the
// callback must not use the node after that call.
TEST_F(ChangesDuringDispatch, ClaimerDestroyingItsOwnNodeInMovedGetsNothingMore) {
    Node* node = child(_scene);
    auto* listener = listen(node, "node", true, false);
    listener->onTouchMoved = [this, node](Touch*, Event*) {
        _calls.push_back("node:moved");
        node->removeFromParent();
    };
    listen(child(_scene, -1), "below", true, false);
    drainPool();
    touchBegin(Vec2(1, 1));
    touchMove(Vec2(2, 2));
    touchMove(Vec2(3, 3));
    touchEnd(Vec2(3, 3));
    EXPECT_EQ(calls(), "node,below,node:moved,below:moved,below:moved,below:ended");
}

// During the first tap nothing but "adder" is heard, even though "readded" was registered when the
// touch began. On the second tap both listeners of "top" (z 10) come ahead of "adder" (z 0), in
// the order in which they were added to it.
TEST_F(ChangesDuringDispatch, ListenerAddedDuringADispatchIsAskedFromTheNextTouch) {
    Node* top = child(_scene, 10);
    // Below the adder, so this tap would reach it if removing and adding it back counted at once.
    auto* readded = listen(child(_scene, -5), "readded", false, false);
    bool added = false;
    auto* adder = EventListenerTouchOneByOne::create();
    adder->onTouchBegan = [&](Touch*, Event*) {
        _calls.push_back("adder");
        // Keeps the change to the first tap; without the flag the second tap would add another
        // "added" and move "readded" again.
        if (!added) {
            added = true;
            listen(top, "added", false, false);
            dispatcher()->removeEventListener(readded);
            dispatcher()->addEventListenerWithSceneGraphPriority(readded, top);
        }
        return false;
    };
    dispatcher()->addEventListenerWithSceneGraphPriority(adder, child(_scene));
    tap();
    EXPECT_EQ(calls(), "adder");
    tap();
    EXPECT_EQ(calls(), "added,readded,adder");
}

// --- the kept order -----------------------------------------------------------------------------------
// The dispatcher keeps each key's listener order between touches: every change that can move a listener
// in it (the tree, z-orders, the listeners, the running scene) must show from the next touch on.

struct ChangeCase {
    const char* name;
    // Builds the scene and answers the change made between two taps.
    std::function<std::function<void()>(EventStage&, Scene*)> build;
    // All listeners of the table refuse and do not swallow, so each text shows the complete order
    // of one tap.
    const char* before;
    const char* after;
};

class OrderAfterAChange : public EventStage, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(OrderAfterAChange, ShowsFromTheNextTouch) {
    std::function<void()> change = GetParam().build(*this, _scene);
    // This tap is more than a comparison: it makes the dispatcher work out an order and keep it.
    // Without it the change would come before any order was kept, and a stale one could not show
    // up.
    tap();
    EXPECT_EQ(calls(), GetParam().before);
    change();
    tap();
    EXPECT_EQ(calls(), GetParam().after);
}

const ChangeCase CHANGE_CASES[] = {
    {"LocalZRaised",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         Node* back = s.child(scene);
         s.listen(back, "back", false, false);
         s.listen(s.child(scene), "front", false, false);
         return [back] { back->setLocalZOrder(5); };
     },
     "front,back", "back,front"},
    {"GlobalZRaised",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         // The parent at z -3 puts "back" behind; a global z of 2 then lifts it over "front" at
         // local z 3 without touching the tree.
         Node* back = s.child(s.child(scene, -3));
         s.listen(back, "back", false, false);
         s.listen(s.child(scene, 3), "front", false, false);
         return [back] { back->setGlobalZOrder(2.0f); };
     },
     "front,back", "back,front"},
    {"MovedUnderAFrontParent",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         Node* moved = s.child(s.child(scene, 0));
         Node* frontParent = s.child(scene, 1);
         s.listen(moved, "moved", false, false);
         s.listen(s.child(frontParent), "front", false, false);
         return [moved, frontParent] {
             // The extra reference keeps the node alive between its two parents, and removal
             // without cleanup keeps its listener registered. Once added, it is a later sibling of
             // the "front" node at equal z, so it goes first.
             moved->retain();
             moved->removeFromParentAndCleanup(false);
             frontParent->addChild(moved);
             moved->release();
         };
     },
     "front,moved", "moved,front"},
    {"SubtreeAddedInFront",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         s.listen(s.child(scene), "back", false, false);
         // Until the change adds it to the scene, the subtree is held by the pool alone, so the
         // pool must not be drained in between. Its listener already exists by the first tap but
         // is not heard, as its node is off stage.
         Node* subtree = Node::create();
         s.listen(s.child(subtree), "added", false, false);
         return [scene, subtree] { scene->addChild(subtree, 5); };
     },
     "back", "added,back"},
    {"TakenOutOfTheTreeWithItsListenersResumed",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         s.listen(s.child(scene), "back", false, false);
         Node* front = s.child(scene);
         s.listen(front, "front", false, false);
         return [&s, front] {
             // Leaving the stage pauses the listener, which would hide it in any case. Resuming it
             // by hand takes that away, so what keeps "front" silent is that its node no longer
             // belongs to the running scene.
             front->retain();
             front->removeFromParentAndCleanup(false);
             s.dispatcher()->resumeEventListenersForTarget(front);
             // Hands the extra reference to the pool instead of releasing it, so the node outlives
             // the second tap with its resumed listener.
             front->autorelease();
         };
     },
     "front,back", "back"},
    {"FrontSiblingRemoved",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         s.listen(s.child(scene), "back", false, false);
         Node* front = s.child(scene);
         s.listen(front, "front", false, false);
         return [front] { front->removeFromParent(); };
     },
     "front,back", "back"},
    {"ListenerAddedToANodeBehind",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         // The node was added first but gets its listener last: the place in the order follows the
         // node, not the moment of registration.
         Node* back = s.child(scene);
         s.listen(s.child(scene), "front", false, false);
         return [&s, back] { s.listen(back, "added", false, false); };
     },
     "front", "front,added"},
    {"ListenerRemoved",
     [](EventStage& s, Scene* scene) -> std::function<void()> {
         s.listen(s.child(scene), "back", false, false);
         EventListener* front = s.listen(s.child(scene), "front", false, false);
         return [&s, front] {
             s.dispatcher()->removeEventListener(front);
             s.drainPool();  // the listener is gone: nothing may keep its address
         };
     },
     "front,back", "back"},
};

INSTANTIATE_TEST_SUITE_P(Changes, OrderAfterAChange, ::testing::ValuesIn(CHANGE_CASES),
                         [](const ::testing::TestParamInfo<ChangeCase>& p) { return p.param.name; });

using KeptOrder = EventStage;

TEST_F(KeptOrder, IsTakenFromTheNewSceneOnceItRuns) {
    // Built before the first touch, so that nothing but the change of scene tells the order apart.
    Scene* next = Scene::create();
    listen(child(next), "next", false, false);
    listenFixed(1, "fixed", false, false);
    tap();
    // "next" is bound to a scene that is not running, so the fixed listener is heard alone.
    EXPECT_EQ(calls(), "fixed");
    engine.director()->replaceScene(next);
    // The replacement takes effect in the director's step, so the step has to come before the
    // second tap.
    engine.step();
    tap();
    EXPECT_EQ(calls(), "next,fixed");
}

// Changes made by a listener while a touch is dispatched: that touch keeps the order it started with and
// reads pause at call time; the next touch sees the change.
struct DuringCase {
    const char* name;
    // Builds the scene; a listener asked first makes the change when the first touch reaches it.
    std::function<void(EventStage&, Scene*)> build;
    // The first text is the tap during which the change is made, the second the tap after it.
    const char* first;
    const char* second;
};

class ChangedDuringATouch : public EventStage, public ::testing::WithParamInterface<DuringCase> {};

TEST_P(ChangedDuringATouch, ShowsAsTheDispatcherPromises) {
    GetParam().build(*this, _scene);
    tap();
    EXPECT_EQ(calls(), GetParam().first);
    tap();
    EXPECT_EQ(calls(), GetParam().second);
}

// A listener on a front node that records "front" and runs `change` on the first touch only.
void frontChanger(EventStage& s, Scene* scene, std::function<void()> change) {
    // Takes the recorder's usual listener and replaces its claim callback. The done flag lives
    // inside the lambda, hence mutable, and lasts from tap to tap. At z 10 the node is asked
    // before those at the default 0 and still leaves room for a change to put something in front
    // of it at z 20.
    auto* front = s.recordingListener("front", false, false);
    front->onTouchBegan = [&s, change, done = false](Touch*, Event*) mutable {
        s._calls.push_back("front");
        if (!done) {
            done = true;
            change();
        }
        return false;
    };
    s.dispatcher()->addEventListenerWithSceneGraphPriority(front, s.child(scene, 10));
}

const DuringCase DURING_CASES[] = {
    {"ZOrderRaised",
     [](EventStage& s, Scene* scene) {
         Node* back = s.child(scene);
         s.listen(back, "back", false, false);
         // From 0 to 20 passes the changer's 10, but the touch under way has already fixed its
         // order, so "back" still follows and moves ahead on the second tap.
         frontChanger(s, scene, [back] { back->setLocalZOrder(20); });
     },
     "front,back", "back,front"},
    {"NodeWithAListenerAddedInFront",
     [](EventStage& s, Scene* scene) {
         s.listen(s.child(scene), "back", false, false);
         frontChanger(s, scene, [&s, scene] { s.listen(s.child(scene, 20), "added", false, false); });
     },
     "front,back", "added,front,back"},
    {"ListenerBehindPaused",
     [](EventStage& s, Scene* scene) {
         Node* back = s.child(scene);
         s.listen(back, "back", false, false);
         // Pausing differs from reordering: it is looked up just before the call, so "back"
         // already misses the touch that is under way.
         frontChanger(s, scene, [&s, back] { s.dispatcher()->pauseEventListenersForTarget(back); });
     },
     "front", "front"},
    {"NodeBehindHidden",
     [](EventStage& s, Scene* scene) {
         Node* back = s.child(scene);
         s.listen(back, "back", false, false);
         // Hiding a node does not silence its listener: "back" is asked in both taps. A callback
         // that should ignore hidden nodes has to check for that itself.
         frontChanger(s, scene, [back] { back->setVisible(false); });
     },
     "front,back", "front,back"},
};

INSTANTIATE_TEST_SUITE_P(Changes, ChangedDuringATouch, ::testing::ValuesIn(DURING_CASES),
                         [](const ::testing::TestParamInfo<DuringCase>& p) { return p.param.name; });

// The three taps are read together: two entries mean that the middle one, made while paused,
// recorded nothing.
TEST_F(KeptOrder, ListenerPausedThenResumedBetweenTouchesIsAskedAgain) {
    Node* node = child(_scene);
    listen(node, "node", false, false);
    tap();
    dispatcher()->pauseEventListenersForTarget(node);
    tap();
    dispatcher()->resumeEventListenersForTarget(node);
    tap();
    EXPECT_EQ(calls(), "node,node");
}

// --- stage --------------------------------------------------------------------------------------------

using OffStage = EventStage;

TEST_F(OffStage, ListenersPauseWhileTheirNodeIsOffStageAndResumeOnReturn) {
    Node* node = child(_scene);
    // The listener sits one level below the node that is taken out, so both the pause and the
    // resume have to reach descendants. The retained reference keeps the subtree alive while it
    // has no parent.
    Node* inner = child(node);
    listen(inner, "inner", false, false);
    node->retain();
    node->removeFromParentAndCleanup(false);
    tap();
    EXPECT_EQ(calls(), "");
    _scene->addChild(node);
    node->release();
    tap();
    EXPECT_EQ(calls(), "inner");
}

TEST_F(OffStage, ClaimOfAListenerPausedDuringTheTouchEndsWithTheTouch) {
    Node* node = child(_scene);
    auto* listener = listen(node, "node", true, false);
    node->retain();
    touchBegin(Vec2(5, 5));
    node->removeFromParentAndCleanup(false);
    touchEnd(Vec2(5, 5));  // the paused listener hears nothing, and must not keep its claim
    _scene->addChild(node);
    node->release();
    // The new callback refuses the second touch. If the first claim had survived, a touch object
    // at the same address would be taken for the old one, and "node:moved" and "node:ended" would
    // be recorded after "refuses".
    listener->onTouchBegan = [this](Touch*, Event*) {
        _calls.push_back("refuses");
        return false;
    };
    // The next touch object may well reuse the freed one's memory.
    touchBegin(Vec2(6, 6));
    touchMove(Vec2(7, 7));
    touchEnd(Vec2(7, 7));
    EXPECT_EQ(calls(), "node,refuses");
}

TEST_F(OffStage, ListenerOfANodeNotYetOnStageWaitsForItsEntry) {
    Node* waiting = Node::create();
    auto* listener = listen(waiting, "waiting", false, false);
    // Registration succeeds for a node that is off stage, but the listener starts out paused;
    // adding the node to the running scene resumes it without another call.
    EXPECT_TRUE(listener->isPaused());
    tap();
    EXPECT_EQ(calls(), "");
    _scene->addChild(waiting);
    tap();
    EXPECT_EQ(calls(), "waiting");
}

TEST_F(OffStage, ListenerWithAnotherNodesPriorityLivesAndPausesWithThatNode) {
    Node* owner = child(_scene);
    Node* host = child(_scene, 5);
    listen(owner, "owner", false, false);
    auto* borrowed = listen(host, "borrowed", false, false);
    tap();
    EXPECT_EQ(calls(), "borrowed,owner");
    // Removal with the default cleanup also unregisters the listener bound to this node. The one
    // bound to "owner" stays, since what counts is the node given at registration.
    host->removeFromParent();
    tap();
    EXPECT_EQ(calls(), "owner");
    EXPECT_FALSE(borrowed->isRegistered());
}

TEST_F(OffStage, ListenersOfAnotherSceneDoNotCount) {
    Scene* other = Scene::create();
    Node* node = child(other);
    // Entered by hand, as if on stage elsewhere: it still does not belong to the running scene.
    other->onEnter();
    listen(node, "otherScene", false, false);
    tap();
    EXPECT_EQ(calls(), "");
    other->onExit();
}

// Switching off keeps the registration: the listener is heard again in the third tap without being
// added anew. Either flag alone is enough to silence it, the listener's own or the dispatcher's.
TEST_F(OffStage, DisabledListenerAndDisabledDispatcherHearNothing) {
    auto* listener = listen(child(_scene), "listener", true, true);
    listener->setEnabled(false);
    tap();
    EXPECT_EQ(calls(), "");
    listener->setEnabled(true);
    dispatcher()->setEnabled(false);
    tap();
    EXPECT_EQ(calls(), "");
    dispatcher()->setEnabled(true);
    tap();
    EXPECT_EQ(calls(), "listener,listener:ended");
}

// --- registration -------------------------------------------------------------------------------------

using Registration = EventStage;

// A one-by-one listener without a claim callback could never take a touch, so it is turned down.
// So is the fixed priority 0, as fixed listeners run either before the scene graph (negative) or
// after it (positive).
TEST_F(Registration, RefusesWhatCannotBeDispatchedAndClonesForAnotherNode) {
    auto* noBegan = EventListenerTouchOneByOne::create();
    dispatcher()->addEventListenerWithSceneGraphPriority(noBegan, child(_scene));
    EXPECT_FALSE(noBegan->isRegistered());
    auto* zero = recordingListener("zero", false, false);
    dispatcher()->addEventListenerWithFixedPriority(zero, 0);
    EXPECT_FALSE(zero->isRegistered());

    Node* first = child(_scene);
    Node* second = child(_scene);
    auto* listener = listen(first, "shared", true, true);
    dispatcher()->addEventListenerWithSceneGraphPriority(listener, second);  // refused: already registered
    EXPECT_EQ(listener->getAssociatedNode(), first);
    // The clone starts unregistered, so it can be bound to the second node, and it carries over
    // the callbacks and the swallow flag. Both copies record as "shared"; a single entry therefore
    // means that one swallowed the touch before the other was asked.
    auto* copy = listener->clone();
    dispatcher()->addEventListenerWithSceneGraphPriority(copy, second);
    EXPECT_TRUE(copy->isSwallowTouches());
    tap();
    EXPECT_EQ(calls(), "shared,shared:ended");  // the clone, on the later node, swallowed it
}

TEST_F(Registration, RemovalByTargetTypeAndAll) {
    Node* parent = child(_scene);
    Node* kid = child(parent);
    listen(parent, "parent", false, false);
    listen(kid, "kid", false, false);
    listenFixed(1, "fixed", false, false);
    // Without the second argument the removal stops at the node itself, so "kid" survives. With
    // true, further down, it takes the descendants along; "fixed" is bound to no node and outlives
    // both calls.
    dispatcher()->removeEventListenersForTarget(parent);
    tap();
    EXPECT_EQ(calls(), "kid,fixed");
    listen(parent, "parent", false, false);
    dispatcher()->removeEventListenersForTarget(parent, true);
    tap();
    EXPECT_EQ(calls(), "fixed");
    // Proves that removal by type spares other types: the count stays 1 after the touch listeners
    // go and falls to 0 once everything is removed.
    dispatcher()->addCustomEventListener("kept", [](EventCustom*) {});
    dispatcher()->removeEventListenersForType(EventListener::Type::TOUCH_ONE_BY_ONE);
    tap();
    EXPECT_EQ(calls(), "");
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("kept"), 1u);
    dispatcher()->removeAllEventListeners();
    EXPECT_EQ(dispatcher()->getCustomEventListenerCount("kept"), 0u);
}

// --- keyboard -----------------------------------------------------------------------------------------

using Keyboard = EventStage;

TEST_F(Keyboard, BackKeyFromTheViewReachesKeyListenersAsCodeSix) {
    std::vector<std::string> seen;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&seen](EventKeyboard::KeyCode code, Event*) {
        seen.push_back("pressed " + std::to_string(static_cast<int>(code)));
    };
    keys->onKeyReleased = [&seen](EventKeyboard::KeyCode code, Event*) {
        seen.push_back("released " + std::to_string(static_cast<int>(code)));
    };
    dispatcher()->addEventListenerWithFixedPriority(keys, 1);
    auto* sceneKeys = EventListenerKeyboard::create();
    // Has no callback for presses, so the press passes on to the fixed listener. For the release
    // it runs before priority 1, being bound to a node, and stops the event there.
    sceneKeys->onKeyReleased = [&seen](EventKeyboard::KeyCode, Event* event) {
        seen.push_back("scene first");
        event->stopPropagation();
    };
    Node* node = child(_scene);
    dispatcher()->addEventListenerWithSceneGraphPriority(sceneKeys, node);

    _view->handleKey(EventKeyboard::KeyCode::KEY_BACK, true);
    _view->handleKey(EventKeyboard::KeyCode::KEY_BACK, false);
    dispatcher()->removeEventListener(sceneKeys);
    // The release of the back key was stopped, so "released 6" stems from this call, made after
    // the stopping listener was removed. The escape key thus carries the same code, 6, as the back
    // key.
    _view->handleKey(EventKeyboard::KeyCode::KEY_ESCAPE, false);
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 6", "scene first", "released 6"}));
}

}  // namespace
}  // namespace engine::testing_events
