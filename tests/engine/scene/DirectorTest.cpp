// The director: the order of one frame, pause and end, the scene stack and the order of enter/exit notices
// for replace, push and pop with and without a fade, and that leaving a scene frees its nodes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/LiveCounter.h"
#include "engine/base/WeakPtr.h"
#include "engine/platform/EngineThread.h"
#include "engine/scene/ActionsComposite.h"
#include "engine/scene/ActionsInstant.h"
#include "engine/scene/ActionsInterval.h"
#include "engine/scene/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/Transition.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using testing::EngineTest;

// A scene that writes its notices into a journal as "<name>.<notice>".
class JournalScene : public Scene {
  public:
    // Returns an autoreleased scene: hand it to the director or another owner before the pool
    // drains, or it is destroyed. The journal is not owned. It must be set before the first notice
    // and outlive the scene, because note() writes straight through the pointer.
    static JournalScene* create(const std::string& name, std::vector<std::string>* journal) {
        auto* scene = new JournalScene();
        scene->init();
        scene->setName(name);
        scene->_journal = journal;
        scene->autorelease();
        return scene;
    }
    // As in the other overrides, the base class runs first, so an entry means that the notice has
    // been handled and not merely begun.
    void onEnter() override {
        Scene::onEnter();
        note("enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        note("didFinish");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Scene::onExit();
        note("exit");
    }
    // Separates a scene that is dropped from one that is just covered: a push gives the old scene
    // an exit without a cleanup.
    void cleanup() override {
        Scene::cleanup();
        note("cleanup");
    }

  private:
    void note(const char* what) { _journal->push_back(getName() + "." + what); }
    std::vector<std::string>* _journal = nullptr;
};

// Notes its own destruction, to see when the release pool drains.
class PoolMarker : public Ref {
  public:
    explicit PoolMarker(std::vector<std::string>* journal) : _journal(journal) {}
    // A marker that is autoreleased right after `new` has the pool as its one owner, so the drain
    // destroys it and the entry lands in the journal at that moment.
    ~PoolMarker() override { _journal->push_back("pool"); }

  private:
    std::vector<std::string>* _journal;
};

class DirectorTest : public EngineTest {
  protected:
    // The engine shuts down before the journal goes: nodes still write to it while they exit.
    void TearDown() override { Director::destroyInstance(); }
    Director* director() { return engine.director(); }
    // C++ destroys the members of a derived class before those of its base, so this goes before
    // the fixture's engine does. That is why TearDown has to end the director explicitly.
    std::vector<std::string> journal;
};

TEST_F(DirectorTest, OneFrameRunsQueueActionsUpdatesTimersSceneChangeDrawAndPoolInThatOrder) {
    Scene* first = engine.runScene();
    Scene* second = JournalScene::create("second", &journal);
    Node* node = Node::create();
    first->addChild(node);
    // Serves through its address alone, as the key under which the update is scheduled and
    // removed; its value is not used.
    int updater = 0;

    EngineThread::post([&] { journal.push_back("queue"); });
    node->runAction(CallFunc::create([&] { journal.push_back("action"); }));
    director()->getScheduler()->scheduleUpdate(
        [&](float) {
            journal.push_back("update");
            director()->replaceScene(second);
            // Requested during the frame: applied at step 3, so the old scene still runs here.
            journal.push_back(director()->getRunningScene() == first ? "still first" : "already switched");
            // The update removes itself during its own call, so the scheduler has to cope with a
            // change to its entries while it is running them.
            director()->getScheduler()->unscheduleUpdate(&updater);
        },
        &updater, 0, false);
    // A delay of zero still falls due in this frame's timer step. The node belongs to the first
    // scene, which is on stage until the scene change that follows the timers.
    node->scheduleOnce([&](float) { journal.push_back("timer"); }, 0.0f, "once");
    director()->setDrawingEnabled(true);
    // The handler writes down which scene it is given. "draw second" shows that a scene requested
    // during the frame is already drawn in that frame.
    director()->setDrawHandler([&](Scene* scene) { journal.push_back("draw " + scene->getName()); });
    (new PoolMarker(&journal))->autorelease();

    engine.step(1);

    EXPECT_EQ(journal, (std::vector<std::string>{"queue", "action", "update", "still first", "timer",
                                                 "second.enter", "second.didFinish", "draw second", "pool"}));
    EXPECT_EQ(director()->getRunningScene(), second);
}

TEST_F(DirectorTest, PauseStopsActionsUpdatesAndTimersButNotTheQueueOrDrawing) {
    Scene* scene = engine.runScene();
    int ticks = 0, queued = 0, draws = 0;
    scene->schedule([&](float) { ++ticks; }, "tick");
    scene->runAction(MoveBy::create(1.0f, Vec2(60, 0)));
    director()->setDrawingEnabled(true);
    director()->setDrawHandler([&](Scene*) { ++draws; });
    director()->pause();
    // Posted while paused and still expected to run: pausing holds back game time, not work handed
    // over from elsewhere.
    EngineThread::post([&] { ++queued; });
    engine.step(30);
    EXPECT_TRUE(director()->isPaused());
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(scene->getPositionX(), 0.0f);
    EXPECT_EQ(queued, 1);
    // One draw for each of the 30 paused frames.
    EXPECT_EQ(draws, 30);
    director()->resume();
    engine.step(1);
    // A single tick: the 30 paused frames are not made up for after resuming.
    EXPECT_EQ(ticks, 1);
    // 60 units in 1 s is 1 unit per frame. A larger value would mean that the paused half second
    // had been charged to the move.
    EXPECT_NEAR(scene->getPositionX(), 1.0f, 1e-3f);
}

TEST_F(DirectorTest, AStoppedFrameLoopRunsNothingUntilItStartsAgain) {
    Scene* first = engine.runScene();
    int ticks = 0, queued = 0, draws = 0;
    first->schedule([&](float) { ++ticks; }, "tick");
    director()->setDrawingEnabled(true);
    director()->setDrawHandler([&](Scene*) { ++draws; });
    // A stopped loop must not even count its frames, unlike a paused one, which keeps drawing.
    const unsigned frames = director()->getTotalFrames();
    director()->stopAnimation();
    Scene* next = Scene::create();
    director()->replaceScene(next);
    EngineThread::post([&] { ++queued; });
    WeakPtr<Node> pooled(Node::create());  // handed to the pool, which does not drain while stopped
    engine.step(10);
    EXPECT_TRUE(director()->isAnimationStopped());
    EXPECT_EQ(director()->getTotalFrames(), frames);
    // None of the counters can go below zero, so a sum of zero means that each of them is zero.
    EXPECT_EQ(ticks + queued + draws, 0);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(pooled);

    director()->startAnimation();
    // One frame catches up on all that was waiting: the posted function, the scene change, a draw
    // and the pool drain that frees the node.
    engine.step(1);
    EXPECT_EQ(queued, 1);
    EXPECT_EQ(draws, 1);
    EXPECT_EQ(director()->getRunningScene(), next);
    EXPECT_FALSE(pooled);
}

TEST_F(DirectorTest, EndLogsAndStopsTheFrameLoop) {
    engine.runScene();
    unsigned frames = director()->getTotalFrames();
    director()->end();
    // Steps requested after the end must leave the frame counter where it was.
    engine.step(3);
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getTotalFrames(), frames);
    EXPECT_EQ(engine.logCount("Director::end"), 1u);
}

TEST_F(DirectorTest, PoppingTheLastSceneIsRefusedWithOneLogLineAndTheSceneStays) {
    Scene* only = engine.runScene();
    director()->popScene();
    engine.step(1);
    EXPECT_EQ(engine.logCount("popScene refused"), 1u);
    EXPECT_EQ(director()->getRunningScene(), only);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_TRUE(only->isRunning());
    // Refusing the pop must not be taken as a request to end: the director keeps running with its
    // one scene.
    EXPECT_FALSE(director()->isEnded());
}

TEST_F(DirectorTest, RefusesASecondFirstSceneAndAStackedSceneAgain) {
    Scene* first = engine.runScene();
    // Three requests with three reasons for refusal: a first scene when one is already running, a
    // scene that is already on the stack, and that same scene hidden inside a transition. Each has
    // to leave its own log line and the stack as it was.
    director()->runWithScene(Scene::create());
    director()->pushScene(first);
    director()->replaceScene(TransitionFade::create(1.0f, first));  // would enter the running scene twice
    engine.step(1);
    EXPECT_EQ(director()->getSceneCount(), 1u);
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_TRUE(engine.logContains("runWithScene refused"));
    EXPECT_TRUE(engine.logContains("pushScene refused"));
    EXPECT_TRUE(engine.logContains("replaceScene refused"));
}

TEST_F(DirectorTest, ThePushedOverSceneIsOffStageUntilPoppedBackTo) {
    Scene* base = engine.runScene();
    int ticks = 0;
    base->schedule([&](float) { ++ticks; }, "tick");
    director()->pushScene(Scene::create());
    engine.step(10);
    EXPECT_FALSE(base->isRunning());
    EXPECT_EQ(ticks, 1);  // the frame of the push still belonged to it
    director()->popScene();
    // The pop is applied after this frame's timers, so base is back on stage but has not ticked
    // yet. Its second tick comes with the next frame.
    engine.step(1);
    EXPECT_EQ(director()->getRunningScene(), base);
    engine.step(1);
    EXPECT_EQ(ticks, 2);
}

TEST_F(DirectorTest, PopToRootCleansUpTheCoveredScenes) {
    Scene* root = engine.runScene();
    director()->pushScene(JournalScene::create("middle", &journal));
    // Gives the first push a frame of its own, so that "middle" has really been on stage and has
    // left it before "top" arrives.
    engine.step(1);
    director()->pushScene(JournalScene::create("top", &journal));
    engine.step(1);
    journal.clear();
    director()->popToRootScene();
    engine.step(1);
    // "middle" went off stage when "top" covered it, so cleanup is all it still needs; "top" is on
    // stage and gets the full exit. The root is a plain scene and writes nothing.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"middle.cleanup", "top.exitStart", "top.exit", "top.cleanup"}));
    EXPECT_EQ(director()->getRunningScene(), root);
    EXPECT_EQ(director()->getSceneCount(), 1u);
}

enum class Change { Replace, Push, Pop };

struct NoticeCase {
    // Also becomes the suffix of the test's name through the lambda at the end of the
    // instantiation.
    const char* name;
    Change change;
    // Wraps the arriving scene in a fade of 1 s. For Pop this concerns the push that prepares the
    // test; the pop itself has no fade.
    bool fade;
    // Notices, with "|" after the first frame and again after the next 59 frames, then one more frame.
    std::vector<std::string> expected;
};

class NoticeOrder : public ::testing::TestWithParam<NoticeCase> {
  protected:
    // Members are destroyed in reverse order of declaration, so this has to stay above `engine`.
    std::vector<std::string> journal;  // outlives the engine, whose shutdown still writes to it
    testing::TestEngine engine;
};

TEST_P(NoticeOrder, BothScenesHearTheirNoticesInTheDocumentedOrder) {
    const NoticeCase& c = GetParam();
    Director* director = engine.director();
    JournalScene* a = JournalScene::create("A", &journal);
    engine.runScene(a);
    JournalScene* b = JournalScene::create("B", &journal);  // after the first frame's pool drain
    auto wrap = [&](Scene* scene) -> Scene* { return c.fade ? TransitionFade::create(1.0f, scene) : scene; };
    if (c.change == Change::Pop) {
        director->pushScene(wrap(b));
        // Enough for the longest case: the fade starts in frame 1 and reaches its full second 60
        // frames later, in frame 61. B has then settled before the pop is requested.
        engine.step(61);
    }
    // Drops the notices of the preparation, so that the journal holds just those of the change
    // under test.
    journal.clear();
    switch (c.change) {
        case Change::Replace:
            director->replaceScene(wrap(b));
            break;
        case Change::Push:
            director->pushScene(wrap(b));
            break;
        case Change::Pop:
            director->popScene();
            break;
    }
    engine.step(1);
    journal.push_back("|");
    // Brings the count to 60 frames, the last one in which the fade still runs. The hand-over
    // falls into the single step after the second bar.
    engine.step(59);
    journal.push_back("|");
    engine.step(1);
    EXPECT_EQ(journal, c.expected);
    Scene* expectedRunning = c.change == Change::Pop ? static_cast<Scene*>(a) : b;
    // After a fade this has to be B itself and not the transition that carried it.
    EXPECT_EQ(director->getRunningScene(), expectedRunning);
    // A push keeps A below B, which makes two scenes; a replace drops A and a pop drops B, which
    // leaves one.
    EXPECT_EQ(director->getSceneCount(), c.change == Change::Push ? 2u : 1u);
}

// Without a fade, all notices fall into the first frame, and the old scene is finished before the
// new one enters. With a fade both are on stage together: B enters at once, while A's exit and B's
// didFinish wait for the end. The push rows have no A.cleanup because A stays on the stack.
INSTANTIATE_TEST_SUITE_P(
    Cases, NoticeOrder,
    ::testing::Values(
        NoticeCase{"Replace",
                   Change::Replace,
                   false,
                   {"A.exitStart", "A.exit", "A.cleanup", "B.enter", "B.didFinish", "|", "|"}},
        NoticeCase{
            "Push", Change::Push, false, {"A.exitStart", "A.exit", "B.enter", "B.didFinish", "|", "|"}},
        NoticeCase{"Pop",
                   Change::Pop,
                   false,
                   {"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.didFinish", "|", "|"}},
        // The fade starts in the frame of the request and hands over in the frame that reaches 1 s.
        NoticeCase{"ReplaceWithFade",
                   Change::Replace,
                   true,
                   {"A.exitStart", "B.enter", "|", "|", "A.exit", "A.cleanup", "B.didFinish"}},
        NoticeCase{"PushWithFade",
                   Change::Push,
                   true,
                   {"A.exitStart", "B.enter", "|", "|", "A.exit", "B.didFinish"}},
        // Popping a scene that arrived with a fade: the plain pop order.
        NoticeCase{"PopAfterFadedPush",
                   Change::Pop,
                   true,
                   {"B.exitStart", "B.exit", "B.cleanup", "A.enter", "A.didFinish", "|", "|"}}),
    [](const ::testing::TestParamInfo<NoticeCase>& param) { return std::string(param.param.name); });

// Fills a scene with a tree that has actions, timers and updates, as a real screen would.
void populate(Scene* scene) {
    // Adds 41 nodes below the scene: this layer and 20 nodes with one child each. Tests that count
    // live nodes depend on this number.
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < 20; ++i) {
        Node* node = Node::create();
        node->addChild(Node::create());
        // Lasts 10 s, longer than any test here runs, so the action is still in progress when its
        // scene goes and cannot free its node by finishing.
        node->runAction(Sequence::create(DelayTime::create(10.0f), CallFunc::create([] {})));
        node->schedule([](float) {}, 0.1f, "tick");
        node->scheduleUpdate();
        layer->addChild(node, i % 3);
    }
}

struct LeaveCase {
    const char* name;
    bool fade;
    // Requests a third, empty scene after 20 frames, about a third of the way through the 60-frame
    // fade, when the old scene, the new one and the transition all exist.
    bool replaceAgainMidFade;
};

class LeavingAScene : public ::testing::TestWithParam<LeaveCase> {
  protected:
    testing::TestEngine engine;
};

TEST_P(LeavingAScene, FreesEveryNodeItMade) {
    const LeaveCase& c = GetParam();
    Director* director = engine.director();
    // Taken before the first scene is made, so nodes the engine may already hold do not count.
    long baseline = liveCount<Node>();
    Scene* first = Scene::create();
    populate(first);
    engine.runScene(first);
    engine.step(5);
    Scene* next = Scene::create();
    populate(next);
    director->replaceScene(c.fade ? static_cast<Scene*>(TransitionFade::create(1.0f, next)) : next);
    engine.step(20);
    if (c.replaceAgainMidFade) {
        director->replaceScene(Scene::create());
    }
    // Together with the 20 frames before, this goes well past the 61 frames a fade needs, so the
    // old scene should be gone in every case.
    engine.step(62);
    // A populated scene counts itself, its layer and 20 * 2 nodes, 42 in all; the empty one from
    // the middle of the fade counts 1.
    long expected = c.replaceAgainMidFade ? 1 : 1 + 1 + 20 * 2;  // the last scene (and its tree) stays
    EXPECT_EQ(liveCount<Node>() - baseline, expected);
    Director::destroyInstance();
    EXPECT_EQ(liveCount<Node>(), baseline);
}

INSTANTIATE_TEST_SUITE_P(Cases, LeavingAScene,
                         ::testing::Values(LeaveCase{"Replace", false, false},
                                           LeaveCase{"ReplaceWithFade", true, false},
                                           LeaveCase{"ReplacedAgainDuringTheFade", true, true}),
                         [](const ::testing::TestParamInfo<LeaveCase>& param) {
                             return std::string(param.param.name);
                         });

TEST_F(DirectorTest, DestroyingTheDirectorLeavesAFreshEngine) {
    long baseline = liveCount<Node>();
    Scene* scene = engine.runScene();
    populate(scene);
    bool ranLate = false;
    // Still waiting when the director is destroyed, so it has to be dropped and not passed on to
    // the next director.
    EngineThread::post([&] { ranLate = true; });
    Director::destroyInstance();
    EXPECT_EQ(liveCount<Node>(), baseline);
    Director* fresh = Director::getInstance();
    EXPECT_EQ(fresh->getRunningScene(), nullptr);
    EXPECT_EQ(fresh->getSceneCount(), 0u);
    EXPECT_EQ(fresh->getTotalFrames(), 0u);
    // Runs one frame of the new director, which would call any function left over in the queue.
    fresh->mainLoop(1.0f / 60.0f);
    EXPECT_FALSE(ranLate);
}

TEST_F(DirectorTest, ScenesCoverTheDesignSizeAndLayersTheVisibleSize) {
    // The frame is taller in proportion than the design. NO_BORDER fills it by the larger scale,
    // 1136 / 960 or about 1.18, so only about 541 of the 640 design units are visible across.
    GLView* view = GLView::create(Size(640, 1136));
    view->setDesignResolutionSize(640, 960, ResolutionPolicy::NO_BORDER);
    director()->setOpenGLView(view);
    EXPECT_EQ(Scene::create()->getContentSize(), Size(640, 960));
    EXPECT_EQ(Layer::create()->getContentSize(), view->getVisibleSize());
    // Guards the two checks above: if both sizes were equal, they could not tell the design size
    // from the visible size.
    EXPECT_NE(view->getVisibleSize(), Size(640, 960));
    director()->setOpenGLView(nullptr);
    EXPECT_EQ(director()->getVisibleSize(), Size(640, 960));
    EXPECT_EQ(director()->getVisibleOrigin(), Vec2::ZERO);
}

}  // namespace
}  // namespace engine
