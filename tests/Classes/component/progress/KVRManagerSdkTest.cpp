// The manager's door to the maker's SDK through the real bridge, Java virtual machine and Java SDK class:
// the promotion views reach the SDK only while its switch "gamecenter" is on, asked at every call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "component/progress/KVRManager.h"
#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace script = javatest::script;

const char* const SDK = "QVTolm";

class KVRSdk : public javatest::JavaEngineTest {
  protected:
    void SetUp() override {
        JavaEngineTest::SetUp();
        ASSERT_TRUE(tolmtest::registerSdk());
    }

    // The promotion calls the game makes on a scene switch and on the map.
    void promote() {
        manager.showPromotion();
        manager.setPromotionVisiable(true, false);
        manager.setPromotionViewPosition(true, 0.8f, 0.85f);
    }

    KVRManager manager;
};

TEST_F(KVRSdk, WithTheGameCentreSwitchOffNoPromotionCallReachesTheSdk) {
    script::answer(SDK, "getSwitchState", false);
    promote();
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{R"(QVTolm.getSwitchState("gamecenter") on NativeThread)",
                                        R"(QVTolm.getSwitchState("gamecenter") on NativeThread)",
                                        R"(QVTolm.getSwitchState("gamecenter") on NativeThread)"}));
}

TEST_F(KVRSdk, WithTheSwitchOnEachPromotionCallIsAskedAndMade) {
    promote();
    EXPECT_EQ(script::count(SDK, "getSwitchState"), 3);
    EXPECT_EQ(script::count(SDK, "showPromotion"), 1);
    EXPECT_EQ(script::lastArgs(SDK, "setPromotionVisible"), (std::vector<std::string>{"true", "false"}));
    EXPECT_EQ(script::lastArgs(SDK, "setPromotionViewPosition"),
              (std::vector<std::string>{"true", "0.8", "0.85"}));
    // The switch turned off between two calls stops the next one.
    script::answer(SDK, "getSwitchState", false);
    manager.showPromotion();
    EXPECT_EQ(script::count(SDK, "showPromotion"), 1);
}

TEST_F(KVRSdk, SwitchesPagesAndTheRatingEntranceGoStraightToTheSdk) {
    EXPECT_TRUE(manager.getSwitchState("incentive_ad_2"));
    script::answer(SDK, "showRatingentrance", false);
    EXPECT_FALSE(manager.showRatingntrance());
    manager.showOppoMoreGame();
    manager.showUserCenter();
    manager.sendGameEvent("AppResume");
    manager.showDisclaimer();
    EXPECT_EQ(script::transcript(),
              (std::vector<std::string>{R"(QVTolm.getSwitchState("incentive_ad_2") on NativeThread)",
                                        "QVTolm.showRatingentrance() on NativeThread",
                                        "QVTolm.showOppoMoreGame() on NativeThread",
                                        "QVTolm.showUserCenter() on NativeThread"}));
}

}  // namespace
