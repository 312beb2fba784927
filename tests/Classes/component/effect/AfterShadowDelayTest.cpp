// AfterShadow_delay shows a use picture that its logic hid again 1.5 s after the picture reached its origin
// (2 s after the release), unless another animation that stops the tool's actions comes first.
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/CaseName.h"
#include "tests/Classes/depends/component/runtimetool/tool_effect/EffectFixture.h"

namespace tooleffect_test {
namespace {

struct DelayCase {
    std::string name;
    // Run 1 s after the release; empty for none.
    std::string interruptedBy;
    bool shownAfterTwoSeconds;
};

class ShowUseLater : public ToolEffectTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(ShowUseLater, AfterTheRelease) {
    const DelayCase& c = GetParam();
    Tool* tool = wornTool(true);
    run("AfterShadow_delay", tool);
    engine.step(60);
    if (!c.interruptedBy.empty()) {
        run(c.interruptedBy, tool);
    }
    engine.step(59);
    EXPECT_FALSE(tool->getUseSprite()->isVisible()) << "just before 2 s";
    engine.step(2);
    EXPECT_EQ(tool->getUseSprite()->isVisible(), c.shownAfterTwoSeconds) << "just after 2 s";
    engine.step(60);
    EXPECT_EQ(tool->getUseSprite()->isVisible(), c.shownAfterTwoSeconds) << "a second later";
}

INSTANTIATE_TEST_SUITE_P(, ShowUseLater,
                         ::testing::Values(DelayCase{"Undisturbed", "", true},
                                           DelayCase{"StoppedByAfter_3", "After_3", false},
                                           DelayCase{"LeftRunningByUsingEyeMask_1", "UsingEyeMask_1", true}),
                         engine::testing::CaseName());

}  // namespace
}  // namespace tooleffect_test
