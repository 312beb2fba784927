// Our Java activity driving the library the ways a phone's Java side may, beyond the one obvious order: a
// question asked before onCreate, frame times that are no time at all or far too long, and every native
// called from a thread that does not draw.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/Classes/entry/ActivitySession.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace {

using entrytest::ActivitySession;

constexpr int FRAMES_TO_TITLE = 165;  // the splash hands over to the title 2.75 s after the launch

class GameActivityTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(javatest::vm(), nullptr);
        javatest::script::reset();
    }
    void TearDown() override { javatest::script::reset(); }
};

// The wallet asked for before onCreate reads the stored settings while no writable folder is set; the
// folder set at onCreate must still receive what the game stores afterwards.
TEST_F(GameActivityTest, ProgressAskedForBeforeOnCreateLeavesTheStarsStoredInTheWritableFolder) {
    ActivitySession game("early-progress");
    EXPECT_EQ(game.progress(), "stars 0 level 1");
    ASSERT_TRUE(game.start());
    game.frames(FRAMES_TO_TITLE + 60);
    ASSERT_EQ(game.runningScene(), "HomeScene");
    // The title's offer wall pays 10 stars a moment after it opens; its popup's button takes them.
    game.tap(563, 163);
    game.frames(42);
    game.tap(320, 600);
    game.frames(60);
    EXPECT_EQ(game.progress(), "stars 10 level 1");
    EXPECT_NE(game.storedSettings().find("key=\"data_key_vgc\" value=\"10\""), std::string::npos)
        << game.storedSettings();
    game.destroy();
}

// A frame time that is not a finite number of at least 0 moves nothing; a huge one moves the game by the
// longest frame, 1 s: the splash still hands over to the title 2.75 s of game time after the launch.
TEST_F(GameActivityTest, AFrameOfNoFiniteLengthTakesNoStepAndAHugeOneCountsAsOneSecond) {
    ActivitySession game("frame-times");
    ASSERT_TRUE(game.start());
    const double infinity = std::numeric_limits<double>::infinity();
    for (double broken : {std::nan(""), infinity, -infinity, -1.0, -1e-3}) {
        game.frames(3, broken);
    }
    game.frames(FRAMES_TO_TITLE - 1);
    EXPECT_EQ(game.runningScene(), "DefaultScene") << "the broken frames moved the splash on";
    game.frames(1);
    EXPECT_EQ(game.runningScene(), "HomeScene");
    game.destroy();

    ActivitySession again("frame-times-huge");
    ASSERT_TRUE(again.start());
    again.frames(1, 1e30);  // beyond any clock
    again.frames(100);
    EXPECT_EQ(again.runningScene(), "DefaultScene") << "the huge frame counted as more than 1 s";
    again.frames(10);
    EXPECT_EQ(again.runningScene(), "HomeScene");
    again.destroy();
}

// With the screen's drawing off the game steps as ever: a frame drawn after undrawn ones, or a screenshot
// after them (which draws the running scene first), shows the splash's fading logo as a session that drew
// every frame shows it at that frame.
TEST_F(GameActivityTest, FramesThatDoNotDrawTheScreenStepTheGameAsDrawnOnesDo) {
    auto session = [](const char* name, bool drawLast, int frames) {
        ActivitySession game(name);
        EXPECT_TRUE(game.start());
        javatest::callVoid(game.activity(), "setScreenDrawing", "(Z)V", JNI_FALSE);
        game.frames(frames - 1);
        javatest::callVoid(game.activity(), "setScreenDrawing", "(Z)V", drawLast ? JNI_TRUE : JNI_FALSE);
        game.frames(1);
        std::vector<uint8_t> shot = game.shot("shot.png").rgba;
        game.destroy();
        return shot;
    };
    ActivitySession drawn("drawn-every-frame");
    ASSERT_TRUE(drawn.start());
    drawn.frames(40);
    const std::vector<uint8_t> reference = drawn.shot("shot.png").rgba;
    drawn.frames(1);
    const std::vector<uint8_t> later = drawn.shot("later.png").rgba;
    drawn.destroy();
    ASSERT_FALSE(reference.empty());
    ASSERT_NE(reference, later) << "the logo fades in frame by frame";
    EXPECT_EQ(session("last-frame-drawn", true, 40), reference);
    EXPECT_EQ(session("none-drawn", false, 40), reference);
}

// A second Java thread calls every native while the test's thread draws: each call is handed to the drawing
// thread (the tap opens the offer wall from there), the questions answer at once, and the handed onDestroy
// ends the engine at the next frame. Under the thread sanitizer nothing races.
TEST_F(GameActivityTest, EveryNativeCalledFromAThreadThatDoesNotDrawIsHandedToTheDrawingThread) {
    ActivitySession game("other-thread");
    ASSERT_TRUE(game.start());
    {
        // The offer wall pays nothing, so that no reward waits for the next session in this process.
        jobject partner = game.service("partnerGames", "Lcom/quorva/libvarnik/moregame/QVMoreGame;");
        javatest::callVoid(partner, "setWallReward", "(I)V", 0);
        javatest::env()->DeleteLocalRef(partner);
    }
    game.frames(FRAMES_TO_TITLE + 60);
    ASSERT_EQ(game.runningScene(), "HomeScene");

    const std::string shot = (game.folder() / "from-another-thread.png").string();
    jobject caller = javatest::newObject("com/quorva/testing/ActivityFromAnotherThread");
    ASSERT_NE(caller, nullptr);
    {
        jstring assets = javatest::newString(TEST_ASSET_ROOT);
        jstring files = javatest::newString(game.filesPath());
        jstring locale = javatest::newString("en_US");
        jstring path = javatest::newString(shot);
        javatest::callVoid(caller, "start",
                           "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;JLjava/lang/String;)V",
                           assets, files, locale, static_cast<jlong>(entrytest::START_MILLIS + 10000), path);
        for (jobject local : {assets, files, locale, path}) {
            javatest::env()->DeleteLocalRef(local);
        }
    }
    int drawn = 0;
    while (javatest::callBoolean(caller, "isRunning", "()Z") == JNI_TRUE && drawn < 60 * 60) {
        game.frames(1);
        ++drawn;
    }
    JNIEnv* env = javatest::env();
    jmethodID answersOf =
        env->GetMethodID(javatest::findClass("com/quorva/testing/ActivityFromAnotherThread"), "answers",
                         "()[Ljava/lang/String;");
    auto lines = static_cast<jobjectArray>(env->CallObjectMethod(caller, answersOf));
    javatest::expectNoException("ActivityFromAnotherThread.answers");
    std::vector<std::string> answers = javatest::toStrings(lines);
    env->DeleteLocalRef(lines);
    env->DeleteLocalRef(caller);

    const std::vector<std::string> expected = {"nativeSetContext",
                                               "nativeUseManualClock",
                                               "nativeSurfaceCreated true",
                                               "nativeSetScreenDrawing",
                                               "nativeFrame",
                                               "nativeTouch",
                                               "nativeTouch",
                                               "nativeKey",
                                               "nativeKey",
                                               "nativePause",
                                               "nativeResume",
                                               "nativeScreenshot true",
                                               "nativeRunningScene HomeScene",
                                               "nativeTakeEvents",
                                               "nativeProgress stars 0 level 1",
                                               "nativeShutDown"};
    ASSERT_EQ(answers.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(answers[i].rfind(expected[i], 0), 0u) << answers[i] << " is not " << expected[i];
    }
    EXPECT_EQ(javatest::script::count("QVMoreGame", "showIntegralWall"), 1) << "the handed tap";
    EXPECT_EQ(javatest::script::lastThread("QVMoreGame", "showIntegralWall"), "NativeThread")
        << "Java was called from the drawing thread";
    engine::Image written;
    ASSERT_TRUE(written.initWithImageFile(shot)) << "the screenshot asked for from the other thread";
    EXPECT_EQ(written.getWidth(), 640);

    game.frames(1);  // runs the handed onDestroy, if no frame has yet
    EXPECT_EQ(game.runningScene(), "") << "the handed onDestroy ended the engine";
    EXPECT_TRUE(game.shot("after.png").rgba.empty()) << "there is no screen any more";
}

}  // namespace
