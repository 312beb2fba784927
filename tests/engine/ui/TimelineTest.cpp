// Timelines on a layout root: frame ranges at the frame rate, the last-frame callback once per play and
// per loop, callbacks that clear or replace themselves or start another play, and key-frame values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Timeline.h"

using namespace engine;

namespace {

// The two animations share frame 30, where "in" ends and "out" starts. Position has keys only at 0
// and 30 and is blended between them, while visibility holds each value until its next key. The
// numbers the tests expect come from these keys, so changing one means reworking them.
const char* const LAYOUT = R"({
  "root": {"type": "Node", "name": "root", "children": [{"type": "Widget", "name": "star"}]},
  "timeline": {"frameRate": 60, "animations": [
      {"name": "in", "start": 0, "end": 30}, {"name": "out", "start": 30, "end": 40}],
    "tracks": [
      {"node": "star", "property": "position", "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 60]}]},
      {"node": "star", "property": "visible", "frames": [{"frame": 0, "value": false}, {"frame": 10, "value": true}]},
      {"node": "star", "property": "opacity", "frames": [{"frame": 30, "value": 255}, {"frame": 40, "value": 0}]}]}
})";

// Reads the same text twice, once for the nodes and once for the timeline. The two meet only
// through the node name in the tracks, so the timeline has to run on the root that holds "star".
class TimelineTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        Scene* scene = engine.runScene();
        root = ui::LayoutReader::createNodeFromString(LAYOUT, "timeline test");
        timeline = ui::LayoutReader::createTimelineFromString(LAYOUT, "timeline test");
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on with a null
        // root or timeline.
        ASSERT_NE(root, nullptr);
        ASSERT_NE(timeline, nullptr);
        scene->addChild(root);
        root->runAction(timeline);
        star = root->findByName("star");
    }
    Node* root = nullptr;
    Node* star = nullptr;
    ui::Timeline* timeline = nullptr;
};

TEST_F(TimelineTest, IdleUntilPlayedThenStepsWholeFramesToTheEnd) {
    // The timeline is already running as an action here, yet five frames must not start it: only a
    // play does.
    engine.step(5);
    EXPECT_FALSE(timeline->isPlaying());
    // Frame 40 is the end of the whole timeline, not of the 30 frames "in" takes.
    EXPECT_EQ(timeline->getDuration(), 40);
    int calls = 0;
    timeline->setLastFrameCallFunc([&calls] { ++calls; });
    timeline->play("in", false);
    EXPECT_EQ(star->getPosition(), Vec2(0, 0)) << "the first frame applies at once";
    EXPECT_FALSE(star->isVisible());
    engine.step(15);
    EXPECT_EQ(timeline->getCurrentFrame(), 15);
    // Frame 15 is halfway between the keys at 0 and 30, so half of (300, 60).
    EXPECT_EQ(star->getPosition(), Vec2(150, 30));
    EXPECT_TRUE(star->isVisible()) << "visibility steps at its key";
    // 15 + 14 = 29, one frame short of the end, so the callback must still be silent; the next
    // single step reaches 30.
    engine.step(14);
    EXPECT_EQ(calls, 0);
    engine.step(1);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(star->getPosition(), Vec2(300, 60));
    EXPECT_FALSE(timeline->isPlaying());
    // A second more past the end neither repeats the callback nor moves the frame.
    engine.step(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
}

TEST_F(TimelineTest, LoopingCallsBackOnceEveryCycle) {
    std::vector<int> frames;
    int frame = 0;
    // The callback captures the loop counter by reference, so it records the number of the step
    // during which it ran.
    timeline->setLastFrameCallFunc([&] { frames.push_back(frame); });
    timeline->play("in", true);
    for (frame = 1; frame <= 91; ++frame) {
        engine.step();
    }
    ASSERT_EQ(frames.size(), 3u);
    // Exactly 30 steps apart: wrapping round costs no step of its own, or the list would drift to
    // 31, 62 and so on.
    EXPECT_EQ(frames, (std::vector<int>{30, 60, 90}));
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, ACallbackClearingItselfRunsOnceWhileTheLoopGoesOn) {
    int calls = 0;
    timeline->setLastFrameCallFunc([&] {
        timeline->clearLastFrameCallFunc();
        // Still uses the captured reference after the clear, so the timeline has to keep the
        // running callback alive until it returns.
        ++calls;
    });
    timeline->play("in", true);
    // Steps 30, 60 and 90 each end a cycle, so a callback left in place would have counted 3.
    engine.step(100);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, ACallbackMayChainTheNextAnimationAndReplaceItself) {
    std::vector<std::string> ends;
    timeline->setLastFrameCallFunc([&] {
        // The name is read before play("out") below, which changes it.
        ends.push_back(timeline->getCurrentAnimationName());
        // The inner callback refers to the test's own `ends` and not to the outer closure, so it
        // stays valid once it has replaced the outer one.
        timeline->setLastFrameCallFunc([&] {
            ends.push_back(timeline->getCurrentAnimationName());
            timeline->clearLastFrameCallFunc();
        });
        timeline->play("out", false);
    });
    timeline->play("in", false);
    engine.step(30);
    EXPECT_EQ(timeline->getCurrentFrame(), 30) << "the new play starts at its first frame";
    engine.step(10);
    EXPECT_EQ(ends, (std::vector<std::string>{"in", "out"}));
    EXPECT_EQ(star->getOpacity(), 0);
}

TEST_F(TimelineTest, PlayingAnotherNameReplacesTheCurrentPlayAtOnce) {
    int calls = 0;
    timeline->setLastFrameCallFunc([&calls] { ++calls; });
    timeline->play("in", true);
    // Ten frames short of the end of "in": the play given up here never calls back, and the single
    // call counted below comes from the end of "out".
    engine.step(20);
    timeline->play("out", false);
    EXPECT_EQ(timeline->getCurrentFrame(), 30);
    engine.step(10);
    EXPECT_EQ(calls, 1) << "the callback stays as set";
    timeline->play("nowhere", true);
    EXPECT_TRUE(engine.logContains("no animation named 'nowhere'"));
    EXPECT_EQ(timeline->getCurrentAnimationName(), "out");
}

TEST_F(TimelineTest, RemovingTheRootFromTheCallbackIsSafe) {
    timeline->setLastFrameCallFunc([this] { root->removeFromParent(); });
    timeline->play("in", true);
    // The callback removes the root at frame 30, in the middle of the timeline's own update; the
    // other ten steps run without it.
    engine.step(40);
    EXPECT_EQ(engine.director()->getRunningScene()->getChildrenCount(), 0u);
}

TEST_F(TimelineTest, GotoFrameAndPauseShowsThatFrame) {
    timeline->gotoFrameAndPause(35);
    engine.step(10);
    EXPECT_FALSE(timeline->isPlaying());
    EXPECT_EQ(timeline->getCurrentFrame(), 35);
    // Frame 35 is halfway from 255 to 0, which is 127.5 and is rounded up.
    EXPECT_EQ(star->getOpacity(), 128);
}

TEST_F(TimelineTest, APictureKeyIsShownOnceWhenReachedNotAtEveryFrameItHolds) {
    const char* layout = R"({
      "root": {"type": "Node", "children": [{"type": "Sprite", "name": "face"}]},
      "timeline": {"animations": [{"name": "blink", "start": 0, "end": 30}],
        "tracks": [{"node": "face", "property": "picture",
                    "frames": [{"frame": 0, "value": "missing-open.png"}, {"frame": 20, "value": "missing-shut.png"}]}]}
    })";
    Node* faceRoot = ui::LayoutReader::createNodeFromString(layout, "picture keys");
    ui::Timeline* blink = ui::LayoutReader::createTimelineFromString(layout, "picture keys");
    ASSERT_NE(faceRoot, nullptr);
    ASSERT_NE(blink, nullptr);
    engine.director()->getRunningScene()->addChild(faceRoot);
    faceRoot->runAction(blink);
    // Drops whatever building the nodes logged, so the counts below come from plays alone.
    engine.clearLog();
    blink->play("blink", false);
    // The play applies frame 0 at once, so exactly one attempt has been made. Counting its lines
    // keeps the test independent of how many one failure writes.
    const size_t perAttempt = engine.logCount("missing-open.png");  // what one attempt to show it logs
    // With a count of zero the comparisons below would hold even if no picture were ever asked
    // for.
    ASSERT_GT(perAttempt, 0u);
    engine.step(30);
    // Each missing picture is asked for (and logged) once, when its key is reached.
    EXPECT_EQ(engine.logCount("missing-open.png"), perAttempt);
    EXPECT_EQ(engine.logCount("missing-shut.png"), perAttempt);
    blink->play("blink", false);
    EXPECT_EQ(engine.logCount("missing-open.png"), 2 * perAttempt)
        << "a new play shows its first picture again";
}

}  // namespace
