// Layouts and timelines of the scene helper through the engine's real layout reader: child sizing with a
// second layout pass, the timeline as the root's only action, and the last-frame callback that runs once
// even while the animation loops on. Layout files are written into the test's writable folder.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Timeline.h"
#include "engine/ui/Widget.h"

using engine::Node;
using engine::Size;
using engine::ui::Timeline;

namespace {

// A root of 640 x 960 with a panel holding a button, a widget at half the root's size, and a timeline of two
// animations over the panel's position.
const char* const LAYOUT = R"({
  "version": 1,
  "root": {"type": "Node", "name": "root", "size": [640, 960], "children": [
    {"type": "Panel", "name": "panel", "size": [200, 100], "position": [10, 20], "children": [
      {"type": "Button", "name": "btn_ok", "size": [80, 40]}]},
    {"type": "Widget", "name": "half", "percentSize": [0.5, 0.5]}]},
  "timeline": {"frameRate": 60, "animations": [
      {"name": "in", "start": 0, "end": 10}, {"name": "idle", "start": 10, "end": 20}],
    "tracks": [{"node": "panel", "property": "position",
                "frames": [{"frame": 0, "value": [0, 0]}, {"frame": 10, "value": [100, 0]},
                           {"frame": 20, "value": [100, 50]}]}]}
})";

// A root that is itself a panel and a file with no timeline entry: the one layout stands in for
// both the "nothing to animate" cases and the widget reader, which accepts this root and refuses
// that of LAYOUT.
const char* const NO_TIMELINE =
    R"({"version": 1, "root": {"type": "Panel", "name": "plain", "size": [50, 50]}})";

// Each test gets a running scene and helpers for writing layouts; roots are added to that scene by
// the tests that need frames to reach them.
class NodeHelperLayout : public engine::testing::EngineTest {
  protected:
    void SetUp() override { scene = engine.runScene(); }

    // Writes `json` as the layout of the editor path answered ("<writable>/<name>.csb").
    std::string writeLayout(const std::string& name, const std::string& json) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before a loader can open the file. The text goes to a ".json" file while the answer ends
        // in ".csb": the tests hand over the editor path and rely on the reader to find the JSON
        // beside it.
        std::ofstream(engine.writablePath() + name + ".json") << json;
        return engine.writablePath() + name + ".csb";
    }

    NodeHelper* helper = NodeHelper::getInstance();
    engine::Scene* scene = nullptr;
};

// One name to size the root by, with the sizes expected afterwards. `half` is half of `root` in
// both directions, because the widget is declared with a percentSize of 0.5.
struct ChildSizeCase {
    const char* childName;
    Size root;
    Size half;
};

class NodeHelperChildSize : public NodeHelperLayout, public testing::WithParamInterface<ChildSizeCase> {};

// For "btn_ok" the root shrinks from 640 x 960 to 80 x 40, and "half" has to follow to 40 x 20. If
// the root were resized without a second layout pass, "half" would still measure 320 x 480.
TEST_P(NodeHelperChildSize, TheRootTakesTheNamedNodesSizeAndIsLaidOutAgain) {
    const ChildSizeCase& c = GetParam();
    Node* root = helper->loadCSB(writeLayout("layout", LAYOUT), c.childName);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getContentSize(), c.root);
    EXPECT_EQ(root->findByName("half")->getContentSize(), c.half);
}

// An empty name and a name that no node carries both leave the root at its own 640 x 960. "btn_ok"
// sits inside the panel, so the name is looked up below the root's direct children too.
INSTANTIATE_TEST_SUITE_P(Names, NodeHelperChildSize,
                         testing::Values(ChildSizeCase{"", Size(640, 960), Size(320, 480)},
                                         ChildSizeCase{"panel", Size(200, 100), Size(100, 50)},
                                         ChildSizeCase{"btn_ok", Size(80, 40), Size(40, 20)},
                                         ChildSizeCase{"not_there", Size(640, 960), Size(320, 480)}),
                         [](const testing::TestParamInfo<ChildSizeCase>& param) {
                             // GoogleTest does not accept an empty parameter name, so the case
                             // with the empty child name needs a substitute.
                             return *param.param.childName ? engine::testing::testName(param.param.childName)
                                                           : std::string("NoName");
                         });

// Each loader answers null instead of a partly built tree. The broken file exists but its JSON
// stops inside an array, so it fails in parsing, where the absent ones fail in opening.
TEST_F(NodeHelperLayout, AMissingOrBrokenLayoutAnswersNull) {
    EXPECT_EQ(helper->loadCSB(engine.writablePath() + "absent.csb"), nullptr);
    EXPECT_TRUE(engine.logContains("absent"));
    EXPECT_EQ(helper->loadCSB(writeLayout("broken", "{\"root\": [")), nullptr);
    EXPECT_EQ(helper->loadRunCSBAction(engine.writablePath() + "absent.csb", "in", true, nullptr), nullptr);
    EXPECT_EQ(helper->loadWidgetFromJson(engine.writablePath() + "absent.json"), nullptr);
}

TEST_F(NodeHelperLayout, TheTimelineRunsOnTheNodeItIsGiven) {
    const std::string file = writeLayout("layout", LAYOUT);
    Node* root = helper->loadCSB(file);
    scene->addChild(root);
    Timeline* timeline = helper->getActionTimeLine(file, root);
    ASSERT_NE(timeline, nullptr);
    // The timeline is already running on the root before play is called; play picks the animation
    // for an action that is in place.
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
    timeline->play("in", false);
    // "in" moves the panel from x 0 at frame 0 to x 100 at frame 10, so five frames bring it
    // halfway, to 50.
    engine.step(5);
    EXPECT_EQ(root->findByName("panel")->getPosition().x, 50.0f);

    // Asking for the timeline of a layout that has none answers null and leaves the one already on
    // the root running, hence still one action.
    EXPECT_EQ(helper->getActionTimeLine(writeLayout("plain", NO_TIMELINE), root), nullptr);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u);
}

struct LoopCase {
    const char* name;
    bool loop;
};

class NodeHelperRunAction : public NodeHelperLayout, public testing::WithParamInterface<LoopCase> {};

// Both cases share the same frames up to the callback and differ afterwards: the single play
// stops, the looping one goes on without calling again.
TEST_P(NodeHelperRunAction, CallsBackOnceAtTheFirstLastFrame) {
    const std::string file = writeLayout("layout", LAYOUT);
    std::vector<std::pair<Node*, Timeline*>> calls;
    Node* root = helper->loadRunCSBAction(
        file, "in", GetParam().loop,
        [&calls](Node* node, Timeline* timeline) { calls.emplace_back(node, timeline); });
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    EXPECT_EQ(root->getNumberOfRunningActions(), 1u) << "the timeline is the root's only action";

    // "in" ends at frame 10. Nine steps must stay silent and the tenth must call back, so a
    // callback one frame early or late fails here.
    engine.step(9);
    EXPECT_TRUE(calls.empty());
    engine.step(1);
    // Asserted, not just expected, because the lines below index calls[0].
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, root);
    ASSERT_NE(calls[0].second, nullptr);
    EXPECT_EQ(calls[0].second->getCurrentFrame(), 10);

    // Forty-five more frames take a ten-frame animation through several further ends, each of
    // which would add an entry if the callback were not dropped after its first run.
    engine.step(45);
    EXPECT_EQ(calls.size(), 1u) << "later cycles of a looping animation do not call back again";
    // The timeline outlives the callback in both cases: it still answers after a single play has
    // stopped, and it keeps the name of the animation last played.
    EXPECT_EQ(calls[0].second->isPlaying(), GetParam().loop);
    EXPECT_EQ(calls[0].second->getCurrentAnimationName(), "in");
}

INSTANTIATE_TEST_SUITE_P(Plays, NodeHelperRunAction,
                         testing::Values(LoopCase{"Once", false}, LoopCase{"Looping", true}),
                         [](const testing::TestParamInfo<LoopCase>& param) { return param.param.name; });

// The animation name and the loop flag are ignored when there is no timeline: the root comes back
// usable, with no action on it, and a full second of frames brings no call.
TEST_F(NodeHelperLayout, ALayoutWithoutTimelineIsAnsweredBareAndNeverCallsBack) {
    bool called = false;
    Node* root = helper->loadRunCSBAction(writeLayout("plain", NO_TIMELINE), "in", true,
                                          [&called](Node*, Timeline*) { called = true; });
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    engine.advance(1.0);
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(called);
}

TEST_F(NodeHelperLayout, AnUnknownAnimationLeavesTheTimelineStillAndNeverCallsBack) {
    bool called = false;
    Node* root = helper->loadRunCSBAction(writeLayout("layout", LAYOUT), "nope", false,
                                          [&called](Node*, Timeline*) { called = true; });
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    engine.advance(1.0);
    EXPECT_FALSE(called);
    // (10, 20) is the position from the layout. The track starts at (0, 0), so even applying its
    // first frame would show here.
    EXPECT_EQ(root->findByName("panel")->getPosition(), engine::Vec2(10, 20));
}

// The reader checks the type of the root, not its children: LAYOUT contains a panel, a button and
// a widget, yet is refused because its root is a plain node.
TEST_F(NodeHelperLayout, AWidgetTreeNeedsAWidgetAtItsRoot) {
    engine::ui::Widget* widget = helper->loadWidgetFromJson(writeLayout("plain", NO_TIMELINE));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getName(), "plain");

    // Cleared so that the message searched for below can come from the second load alone.
    engine.clearLog();
    EXPECT_EQ(helper->loadWidgetFromJson(writeLayout("layout", LAYOUT)), nullptr);
    EXPECT_TRUE(engine.logContains("is not a widget"));
}

}  // namespace
