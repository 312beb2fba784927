// The maker's SDK bridge through the real Java virtual machine and our Java SDK class: what it answers before
// the SDK registers, the calls and answers once it has, Java exceptions, and a registration that stops at a
// missing method. The bridge is one instance per process (and each test runs in a process of its own under
// ctest); the test of the unregistered bridge comes first for a run of the whole program.
#include "depends/znlibrary/tolm/TolmBridge.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/Classes/depends/znlibrary/tolm/TolmJava.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace script = javatest::script;
using Args = std::vector<std::string>;

const char* const SDK = "QVTolm";

class TolmBridgeTest : public javatest::JavaEngineTest {
  protected:
    size_t fromJni(const std::string& text) const {
        return engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni", text);
    }

    TolmBridge* bridge = TolmBridge::getInstance();
};

TEST_F(TolmBridgeTest, BeforeTheSdkRegistersSwitchesAreOffAndNothingReachesJava) {
    EXPECT_FALSE(bridge->getSwitchState("gamecenter"));
    EXPECT_FALSE(bridge->showRatingntrance());
    bridge->showOppoMoreGame();
    bridge->showUserCenter();
    bridge->showPromotion();
    bridge->setPromotionViewPosition(true, 0.8f, 0.85f);
    bridge->setPromotionVisible(true, true);
    EXPECT_TRUE(script::transcript().empty());
    ASSERT_EQ(engine.androidLog().size(), 1u);
    EXPECT_EQ(fromJni("call showRatingntrance"), 1u);
}

TEST_F(TolmBridgeTest, ARegisteredSdkIsAskedWithTheGamesValuesAndItsAnswersCount) {
    ASSERT_TRUE(tolmtest::registerSdk());
    EXPECT_TRUE(bridge->getSwitchState("MutualPush"));
    EXPECT_EQ(script::lastArgs(SDK, "getSwitchState"), Args{"MutualPush"});
    EXPECT_EQ(script::lastThread(SDK, "getSwitchState"), "NativeThread");
    script::answer(SDK, "getSwitchState", false);
    EXPECT_FALSE(bridge->getSwitchState("incentive_ad_2"));
    script::answer(SDK, "showRatingentrance", false);
    EXPECT_FALSE(bridge->showRatingntrance());
    script::restore(SDK, "showRatingentrance");
    EXPECT_TRUE(bridge->showRatingntrance());

    bridge->showOppoMoreGame();
    bridge->showUserCenter();
    bridge->showPromotion();
    bridge->setPromotionViewPosition(false, 0.025f, 0.3f);
    bridge->setPromotionVisible(true, false);
    EXPECT_EQ(script::count(SDK, "showOppoMoreGame"), 1);
    EXPECT_EQ(script::count(SDK, "showUserCenter"), 1);
    EXPECT_EQ(script::count(SDK, "showPromotion"), 1);
    EXPECT_EQ(script::lastArgs(SDK, "setPromotionViewPosition"), (Args{"false", "0.025", "0.3"}));
    EXPECT_EQ(script::lastArgs(SDK, "setPromotionVisible"), (Args{"true", "false"}));
    for (const char* line :
         {"JNI-------------->method_showOppoMoreGame", "JNI-------------->method_showUserCenter",
          "JNI-------------->method_showPromotion", "JNI-------------->method_setPromotionViewPosition",
          "JNI-------------->method_setPromotionVisible"}) {
        EXPECT_EQ(fromJni(line), 1u) << line;
    }
    EXPECT_EQ(fromJni("call showRatingntrance"), 2u);
}

TEST_F(TolmBridgeTest, AJavaExceptionIsClearedAndReadsAsOff) {
    ASSERT_TRUE(tolmtest::registerSdk());
    script::fail(SDK, "getSwitchState", "the SDK is not ready");
    EXPECT_FALSE(bridge->getSwitchState("gamecenter"));
    script::restore(SDK, "getSwitchState");
    EXPECT_TRUE(bridge->getSwitchState("gamecenter"));  // the next call goes through
}

TEST_F(TolmBridgeTest, ARegistrationStopsAtTheFirstMissingMethod) {
    EXPECT_FALSE(tolmtest::registerSdk("com/quorva/testing/PartialTolm"));
    EXPECT_EQ(fromJni("get method_getSwitchState id Failed!"), 1u);
    EXPECT_EQ(engine.androidLog().size(), 1u);

    // The methods found before the missing one are called; it and the later ones are not.
    EXPECT_TRUE(bridge->showRatingntrance());
    bridge->showUserCenter();
    EXPECT_FALSE(bridge->getSwitchState("gamecenter"));
    bridge->showPromotion();
    EXPECT_EQ(script::count("PartialTolm", "showRatingentrance"), 1);
    EXPECT_EQ(script::count("PartialTolm", "showUserCenter"), 1);
    EXPECT_EQ(script::count("PartialTolm", "showPromotion"), 0);
}

}  // namespace
