// The set-up the three activity base layers share: each of the three ways builds the screen it names (a
// JSON layout, a binary editor layout, or no layout) and then runs the base's own set-up calls once, in the
// base's order; the spa base then hears the logic events.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "depends/component/runtimetool/tool_core/LogicData.h"
#include "depends/module/dressup/DressLayer.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/module/makeup/SpaLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/testing/CaseName.h"
#include "engine/testing/EngineTest.h"

namespace {

using Calls = std::vector<std::string>;

// Stands in for an activity: each set-up hook writes its name, so the list shows which hooks the
// base called, how often and in what order. The grid's show and hide write nothing and would go
// unnoticed here.
class RecordingMakeUp : public MakeUpLayer {
  public:
    RecordingMakeUp() = default;
    void initModel() override { calls.push_back("initModel"); }
    void replaceModel() override { calls.push_back("replaceModel"); }
    void initSaveBoneNames(std::vector<std::string>* names) override {
        // Comparing addresses tells whether the base passes its own list of names or some other
        // one; names filled into another list would not reach the layer by themselves.
        calls.push_back(names == &getSaveBoneNames() ? "initSaveBoneNames(own list)" : "initSaveBoneNames");
    }
    void initGridAndAdapter() override { calls.push_back("initGridAndAdapter"); }
    void showGrid() override {}
    void hideGrid() override {}
    Calls calls;
};

// The logic hooks write into the same list as the set-up hooks, so a test has to clear it in
// between to see the events alone.
class RecordingSpa : public SpaLayer {
  public:
    RecordingSpa() = default;
    void initModel() override { calls.push_back("initModel"); }
    void replaceModel() override { calls.push_back("replaceModel"); }
    void preHideModel() override { calls.push_back("preHideModel"); }
    void logicDone(engine::EventCustom*) override { calls.push_back("logicDone"); }
    void logicBegin(engine::EventCustom*) override { calls.push_back("logicBegin"); }
    void logicMove(engine::EventCustom*) override { calls.push_back("logicMove"); }
    Calls calls;
};

// The dress-up counterpart, with no list of bone names to fill; its grid's show and hide are
// silent too.
class RecordingDress : public DressLayer {
  public:
    RecordingDress() = default;
    void initModel() override { calls.push_back("initModel"); }
    void replaceModel() override { calls.push_back("replaceModel"); }
    void initGridAndAdapter() override { calls.push_back("initGridAndAdapter"); }
    void showGrid() override {}
    void hideGrid() override {}
    Calls calls;
};

enum class Way { JSON_LAYOUT, EDITOR_LAYOUT, NO_LAYOUT };

// Builds the layer the chosen way; answers what the way answered.
template <class Layer>
bool build(Layer* layer, Way way) {
    switch (way) {
        case Way::JSON_LAYOUT:
            return layer->initWithFile("res/popup.json");
        case Way::EDITOR_LAYOUT:
            return layer->initWithCSBFile("res/popup.csb");
        case Way::NO_LAYOUT:
            // Leaves the switch for the return below it, so the function ends in a return whatever
            // value it is given.
            break;
    }
    return layer->initWithNoFile();
}

struct WayCase {
    const char* name;
    Way way;
    // Whether getRootNode() must give a node afterwards: true for the two layouts, false without
    // one.
    bool hasRoot;
    // GoogleTest finds this friend through the argument's type and prints the case's name in its
    // messages instead of the raw bytes of the struct.
    friend void PrintTo(const WayCase& c, std::ostream* out) { *out << c.name; }
};

class ActivitySetUpTest : public engine::testing::EngineTest, public ::testing::WithParamInterface<WayCase> {
  protected:
    // The layer built the case's way, released at the end of the test.
    template <class Layer>
    Layer* built() {
        // Made with new and not through a create function, so that the init call under test is the
        // one build() makes. After autorelease the pool owns the layer, and the caller must not
        // delete it.
        auto* layer = new Layer();
        layer->autorelease();
        EXPECT_TRUE(build(layer, GetParam().way));
        // Compares two bools, so a root node where none is expected fails just as a missing one
        // does.
        EXPECT_EQ(layer->getRootNode() != nullptr, GetParam().hasRoot);
        return layer;
    }
};

TEST_P(ActivitySetUpTest, TheMakeUpBaseRunsItsFourSetUpCallsInOrderOnce) {
    // The whole list is compared, so a hook called twice, left out or out of order fails the test.
    EXPECT_EQ(built<RecordingMakeUp>()->calls,
              (Calls{"initModel", "replaceModel", "initSaveBoneNames(own list)", "initGridAndAdapter"}));
}

TEST_P(ActivitySetUpTest, TheSpaBaseRunsItsThreeSetUpCallsInOrderOnceAndThenHearsTheLogicEvents) {
    RecordingSpa* layer = built<RecordingSpa>();
    EXPECT_EQ(layer->calls, (Calls{"initModel", "replaceModel", "preHideModel"}));
    // Drops the three set-up entries checked above, leaving only what the events bring.
    layer->calls.clear();
    // No tool is needed, since the recording hooks ignore the event they are given.
    LogicData data{nullptr, "bone"};
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Sent with the layer in no scene: its listeners must be in place once the init call has
    // returned, whichever way was used.
    for (const char* event : {LOGIC_BEGIN, LOGIC_MOVE, LOGIC_DONE}) {
        dispatcher->dispatchCustomEvent(event, &data);
    }
    EXPECT_EQ(layer->calls, (Calls{"logicBegin", "logicMove", "logicDone"}));
}

TEST_P(ActivitySetUpTest, TheDressUpBaseRunsItsThreeSetUpCallsInOrderOnce) {
    EXPECT_EQ(built<RecordingDress>()->calls, (Calls{"initModel", "replaceModel", "initGridAndAdapter"}));
}

// Runs the three tests above once for each way, nine runs in all; a new way needs a value in Way,
// a branch in build() and a line here.
INSTANTIATE_TEST_SUITE_P(Ways, ActivitySetUpTest,
                         ::testing::Values(WayCase{"JsonLayout", Way::JSON_LAYOUT, true},
                                           WayCase{"EditorLayout", Way::EDITOR_LAYOUT, true},
                                           WayCase{"NoLayout", Way::NO_LAYOUT, false}),
                         engine::testing::CaseName());

}  // namespace
