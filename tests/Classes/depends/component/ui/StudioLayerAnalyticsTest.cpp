// Screen time of layout screens, as the real Java analytics object receives it: "Entered" at every entry and
// "Remain-<mark>" with the seconds of the stay at every exit, for screens with an event mark only.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "engine/scene/Scene.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"

namespace {

namespace script = javatest::script;

class ScreenTime : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // A static local is initialised once, so the binding is made for the first test of the
        // process and skipped for the later ones.
        static const bool bound = [] {
            gamenatives::bindAnalytics();
            return true;
        }();
        (void)bound;
        analytics = gamenatives::registeredAnalytics();
        // Empties the transcript after the binding, so each test sees just the calls of its own
        // screen.
        script::reset();
        scene = engine.runScene();
    }
    void TearDown() override { javatest::env()->DeleteLocalRef(analytics); }

    // A JNI local reference, taken in SetUp() and deleted in TearDown().
    jobject analytics = nullptr;
    engine::Scene* scene = nullptr;
};

TEST_F(ScreenTime, AMarkedScreenReportsEachStaySeparately) {
    StudioLayer* screen = StudioLayer::createWithCSB("res/popup.csb");
    screen->setEventMark("SPA");
    // Keeps the screen alive while it has no parent, so the same object can enter the scene a
    // second time.
    engine::RetainGuard keep(screen);
    scene->addChild(screen);
    engine.advance(12.5);
    screen->removeFromParent();
    scene->addChild(screen);
    engine.advance(2);
    screen->removeFromParent();

    // The second stay reports 2 seconds and not 14.5, so the time starts again at each entry. The
    // numbers carry six decimals.
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{
                  "ZNAnalytics.sendEvent(\"Entered\", \"SPA\", \"\") on NativeThread",
                  R"(ZNAnalytics.sendEvent("Remain-SPA", "12.500000"", "") on NativeThread)",
                  "ZNAnalytics.sendEvent(\"Entered\", \"SPA\", \"\") on NativeThread",
                  R"(ZNAnalytics.sendEvent("Remain-SPA", "2.000000"", "") on NativeThread)"}));
}

TEST_F(ScreenTime, AScreenWithoutAMarkSendsNothing) {
    StudioLayer* screen = StudioLayer::createWithCSB("res/popup.csb");
    scene->addChild(screen);
    engine.advance(1);
    // Leaving is part of the check: without a mark neither the entry nor the exit may send an
    // event.
    screen->removeFromParent();
    EXPECT_EQ(script::count("ZNAnalytics", "sendEvent"), 0);
}

}  // namespace
