// The reset run before each test: the engine's own process-wide settings back to a new process's, and the
// resets added by a program run before them, in the order added.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/GLView.h"
#include "engine/testing/ProcessReset.h"
#include "engine/testing/TestEngine.h"

namespace {

TEST(ProcessReset, PutsTheEnginesOwnSettingsBackAfterTheAddedResets) {
    const std::string font = engine::Label::getSystemFontPath();
    const std::vector<std::string> fallbacks = engine::Label::getFallbackFontPaths();
    engine::Label::setSystemFontPath("/nowhere/font.ttf");
    engine::Label::setFallbackFontPaths({});
    engine::GLContextAttrs attrs;
    attrs.depthBits = 16;
    engine::GLView::setGLContextAttrs(attrs);
    engine::AudioEngine::getInstance()->setEffectsVolume(0.25f);
    engine::EngineThread::post([] {});
    bool observed = false;
    engine::UserDefault::setChangeObserver(
        [&observed](const std::string&, const engine::Value*) { observed = true; });

    // Added once for the program; it notes only while this test resets.
    static std::vector<std::string> order;
    static bool noting = false;
    static const bool added = [] {
        engine::testing::addProcessReset([] {
            if (noting) {
                order.push_back("added: font is " + engine::Label::getSystemFontPath());
            }
        });
        return true;
    }();
    (void)added;
    order.clear();
    noting = true;
    engine::testing::resetProcessState();
    noting = false;

    EXPECT_EQ(order, (std::vector<std::string>{"added: font is /nowhere/font.ttf"}));
    EXPECT_EQ(engine::Label::getSystemFontPath(), font);
    EXPECT_EQ(engine::Label::getFallbackFontPaths(), fallbacks);
    EXPECT_EQ(engine::GLView::getGLContextAttrs().depthBits, 24);
    EXPECT_FLOAT_EQ(engine::AudioEngine::getInstance()->getEffectsVolume(), 1.0f);
    EXPECT_EQ(engine::EngineThread::pendingCount(), 0u);
    engine::testing::TestEngine fresh;  // the engine of the next test
    engine::UserDefault::getInstance()->setIntegerForKey("key", 1);
    EXPECT_FALSE(observed) << "the observer was dropped";
}

}  // namespace
