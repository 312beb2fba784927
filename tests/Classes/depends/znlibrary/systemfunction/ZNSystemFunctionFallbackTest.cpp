// The system functions with no Java object registered: every operation logs its failure line and answers its
// fallback, and an album save still calls back exactly once.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "engine/testing/EngineTest.h"

namespace {

// Exercises the system functions while the bridge holds no Java object, and checks what the caller
// gets back and what is logged. The plain question-and-answer cases share one table and one
// parameterized test. The toast and the album save stand apart, because the toast logs nothing and
// the save answers later through a callback. Each test starts from the fixture's emptied bridge
// and cleared log.
class ZNSystemFunctionFallback : public engine::testing::EngineTest {
  protected:
    // A bridge that never saw a Java object (built once first, as the start-up does, so that the file helpers
    // ask it).
    void SetUp() override {
        // Creating the bridge first gives destroy something to remove, and the step lets a frame
        // pass after it. The log is cleared last, so lines from this preparation cannot satisfy or
        // spoil a test's own log checks.
        SystemFunctionManager::getInstance();
        SystemFunctionManager::destroy();
        engine.step();
        engine.clearLog();
    }

    ZNSystemFunction system;
};

struct FallbackCase {
    const char* name;
    // Turns the answer into text, so that bool, int, float and string operations fit one table:
    // true reads "1", and 0.0f reads "0.000000" because std::to_string prints six decimals.
    std::function<std::string(ZNSystemFunction&)> ask;
    const char* answer;
    const char* line;
};

class ZNSystemFunctionFallbacks : public ZNSystemFunctionFallback,
                                  public ::testing::WithParamInterface<FallbackCase> {};

TEST_P(ZNSystemFunctionFallbacks, AnswerTheFallbackAndLogTheFailure) {
    EXPECT_EQ(GetParam().ask(system), GetParam().answer);
    EXPECT_TRUE(engine.logContains(std::string("from jni: ") + GetParam().line)) << GetParam().line;
}

// The fallbacks differ in direction: network and tablet answer true, multiple touch answers false.
// The last two cases ignore their argument and go through FileUtility, yet expect the bridge's own
// failure lines.
INSTANTIATE_TEST_SUITE_P(
    , ZNSystemFunctionFallbacks,
    ::testing::Values(
        FallbackCase{"Network", [](ZNSystemFunction& s) { return std::to_string(s.checkNetworkAvailable()); },
                     "1", "SystemFunctionManager::checkNetworkAvailable() failed!"},
        FallbackCase{"Tablet", [](ZNSystemFunction& s) { return std::to_string(s.isTablet()); }, "1",
                     "SystemFunctionManager::isTabletAvailable() failed!"},
        FallbackCase{"Density", [](ZNSystemFunction& s) { return std::to_string(s.densityScale()); },
                     "0.000000", "SystemFunctionManager::densityScale() failed!"},
        FallbackCase{"StoragePath", [](ZNSystemFunction& s) { return s.getSDCardPath(); }, "",
                     "SystemFunctionManager::getSdCardPath() failed!"},
        FallbackCase{"Version", [](ZNSystemFunction& s) { return s.getAppVersionString(); }, "",
                     "SystemFunctionManager::getAppVersionString() failed!"},
        FallbackCase{"AssetFiles", [](ZNSystemFunction& s) { return std::to_string(s.listAssetFiles("ui")); },
                     "0", "SystemFunctionManager::listAssetFiles() failed!"},
        FallbackCase{"MultipleTouch",
                     [](ZNSystemFunction& s) { return std::to_string(s.isMultipleTouchEnabled()); }, "0",
                     "SystemFunctionManager::isMultipleTouchEnabled() failed!"},
        FallbackCase{"FileCountThroughTheFileHelpers",
                     [](ZNSystemFunction&) { return std::to_string(FileUtility::getImgFileCount("ui")); },
                     "0", "SystemFunctionManager::listAssetFiles() failed!"},
        FallbackCase{"StorageThroughTheFileHelpers",
                     [](ZNSystemFunction&) { return FileUtility::getStoragePath(); }, "",
                     "SystemFunctionManager::getSdCardPath() failed!"}),
    [](const ::testing::TestParamInfo<FallbackCase>& param) { return std::string(param.param.name); });

TEST_F(ZNSystemFunctionFallback, AToastDoesNothingAtAll) {
    system.makeToast("保存成功");
    // Not even a failure line is allowed here, unlike for the operations in the table.
    EXPECT_TRUE(engine.logLines().empty());
}

TEST_F(ZNSystemFunctionFallback, AnAlbumSaveWithoutJavaCallsBackOnceWithFalseOnTheNextFrame) {
    engine::Image* image = new engine::Image();
    const uint8_t pixel[4] = {255, 0, 0, 255};
    ASSERT_TRUE(image->initWithRawData(pixel, 4, 1, 1));
    std::vector<bool> answers;
    system.saveToAlbum(
        image, [&answers](bool saved) { answers.push_back(saved); }, "default");
    image->release();  // the save holds the picture until it has run
    EXPECT_TRUE(answers.empty());
    // More frames than the callback needs, so a second call would show up as an extra element in
    // the vector.
    engine.step(3);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The default "none" comes back only if the key was not given another value, so a failed save
    // must not record a picture path.
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid", "none"), "none");
}

}  // namespace
