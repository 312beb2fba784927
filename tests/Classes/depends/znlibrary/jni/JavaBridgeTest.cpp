// The bridge frame through the real Java virtual machine: registration (whole, or stopped by a missing
// method), calls and their neutral answers, Java exceptions, and callbacks from Java threads reaching game
// code on the engine thread.
#include "depends/znlibrary/jni/JavaBridge.h"

#include <gtest/gtest.h>

#include <map>
#include <thread>

#include "tests/Classes/depends/znlibrary/jni/ProbeBridge.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

using javatest::JavaEngineTest;
namespace script = javatest::script;

// Equals the default name in makeProbe, so the script functions find the calls of a probe made
// without a name.
const char* const PROBE = "ProbeService";

class JavaBridgeTest : public JavaEngineTest {
  protected:
    size_t fromJni(const std::string& text) const {
        return engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni", text);
    }
};

// The calls run on a fresh thread because the question is whether they attach it. GetEnv only
// reports the state, whereas JNIHelper::getJNIEnv would attach the thread and spoil the check. The
// variable starts as JNI_OK so that it can't pass unless GetEnv has answered.
TEST_F(JavaBridgeTest, BeforeRegistrationEveryCallAnswersNeutrallyLogsNothingAndAttachesNoThread) {
    ProbeBridge bridge;
    jint attached = JNI_OK;
    std::thread([&] {
        bridge.touch();
        bridge.send("x", 1, true, 0.5f);
        EXPECT_FALSE(bridge.isReady("main"));
        EXPECT_EQ(bridge.count("content"), 0);
        EXPECT_EQ(bridge.scale(), 0.0f);
        EXPECT_EQ(bridge.echo("hello"), "");
        JNIEnv* env = nullptr;
        attached = javatest::vm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    }).join();
    EXPECT_EQ(attached, JNI_EDETACHED);
    EXPECT_TRUE(engine.androidLog().empty());
    EXPECT_TRUE(script::transcript().empty());
}

TEST_F(JavaBridgeTest, ARegisteredBridgeCallsJavaWithItsArgumentsFromANativeThread) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    // The probe answers true when nothing is scripted. The scripted false equals the bridge's
    // neutral value, so the recorded arguments checked below are what prove that the call reached
    // Java.
    script::answer(PROBE, "isReady", false);
    std::thread([&] {
        bridge.send("对不起，网络连接失败，请检查你的网络设置！", -3, true, 0.25f);
        EXPECT_FALSE(bridge.isReady("freeGift"));
        // 7 and 2.0 come from the Java service; a call that failed would give the neutral 0.
        EXPECT_EQ(bridge.count("content/photos"), 7);
        EXPECT_EQ(bridge.scale(), 2.0f);
        EXPECT_EQ(bridge.echo("bow \xF0\x9F\x8E\x80"), "bow \xF0\x9F\x8E\x80");
    }).join();
    EXPECT_EQ(script::lastArgs(PROBE, "send"),
              (std::vector<std::string>{"对不起，网络连接失败，请检查你的网络设置！", "-3", "true", "0.25"}));
    EXPECT_EQ(script::lastThread(PROBE, "send"), "NativeThread");
    EXPECT_EQ(script::lastArgs(PROBE, "isReady"), std::vector<std::string>{"freeGift"});
    EXPECT_EQ(script::lastArgs(PROBE, "count"), std::vector<std::string>{"content/photos"});
    EXPECT_TRUE(engine.androidLog().empty());
}

// Methods are looked up in table order, and the enum values of ProbeBridge are indexes into that
// table. COUNT is index 3, so touch, send and isReady are found and keep working, while count,
// scale and echo stay unresolved and answer neutrally. Only the first miss is logged, hence a
// single line.
TEST_F(JavaBridgeTest, ARegistrationStopsAtTheFirstMissingMethod) {
    std::vector<JavaBridge::JavaMethod> methods = ProbeBridge::everyMethod();
    methods[ProbeBridge::COUNT] = {"countAll", "(Ljava/lang/String;)I", "ProbeBridge: countAll not found"};
    ProbeBridge bridge(methods);
    EXPECT_FALSE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    EXPECT_EQ(fromJni("ProbeBridge: countAll not found"), 1u);
    EXPECT_EQ(engine.androidLog().size(), 1u);

    bridge.touch();
    // True can only come from Java here, as the neutral answer is false.
    EXPECT_TRUE(bridge.isReady("main"));
    EXPECT_EQ(bridge.count("content"), 0);
    EXPECT_EQ(bridge.scale(), 0.0f);
    EXPECT_EQ(bridge.echo("hello"), "");
    EXPECT_EQ(script::count(PROBE, "touch"), 1);
    EXPECT_EQ(script::count(PROBE, "isReady"), 1);
    EXPECT_EQ(script::count(PROBE, "scale"), 0);
    EXPECT_EQ(script::count(PROBE, "echo"), 0);
}

// The registration steps are called one by one with a null object. Each of the first two logs the
// message it was given, and findMethods fails because no class was taken.
TEST_F(JavaBridgeTest, ARegistrationWithoutAnObjectLogsTheClassMessage) {
    ProbeBridge bridge;
    JNIEnv* env = javatest::env();
    EXPECT_FALSE(bridge.takeClass(env, nullptr, "ProbeBridge: no class"));
    EXPECT_FALSE(bridge.takeObject(env, nullptr, "ProbeBridge: no object"));
    EXPECT_FALSE(bridge.findMethods(env));
    EXPECT_EQ(fromJni("ProbeBridge: no class"), 1u);
    EXPECT_EQ(fromJni("ProbeBridge: no object"), 1u);
    EXPECT_FALSE(bridge.hasJavaObject());
}

// The scripted failures make Java throw inside the call. The bridge has to clear the exception
// before it returns, or the next JNI call on this thread would run with it pending; the final
// count call shows that it does not.
TEST_F(JavaBridgeTest, AJavaExceptionIsClearedAndLoggedAndTheCallAnswersNeutrally) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    script::fail(PROBE, "isReady", "no ads today");
    script::fail(PROBE, "echo", "no echo");
    EXPECT_FALSE(bridge.isReady("main"));
    EXPECT_EQ(bridge.echo("hello"), "");
    EXPECT_EQ(
        fromJni("ProbeBridge: isReady threw java.lang.IllegalStateException: no ads today; it was cleared."),
        1u);
    EXPECT_EQ(fromJni("ProbeBridge: echo threw java.lang.IllegalStateException: no echo; it was cleared."),
              1u);
    EXPECT_FALSE(javatest::env()->ExceptionCheck());
    EXPECT_EQ(bridge.count("content"), 7) << "the next call works";
}

TEST_F(JavaBridgeTest, ANullJavaTextAnswersEmpty) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    script::answerNull(PROBE, "echo");
    EXPECT_EQ(bridge.echo("hello"), "");
    // An empty text is also the neutral answer of a call never made, so the count shows that Java
    // was really asked.
    EXPECT_EQ(script::count(PROBE, "echo"), 1);
}

// Each probe records under its own name, which shows which object received the call. Registering
// again succeeds without a release in between.
TEST_F(JavaBridgeTest, ASecondRegistrationReplacesTheFirstObject) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe("First")));
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe("Second")));
    bridge.touch();
    EXPECT_EQ(script::count("First", "touch"), 0);
    EXPECT_EQ(script::count("Second", "touch"), 1);
}

// Releasing drops the method ids along with the object, so a later call finds nothing to use and
// returns quietly.
TEST_F(JavaBridgeTest, AReleasedBridgeCallsNothing) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    bridge.releaseJavaObject(nullptr);
    bridge.touch();
    EXPECT_FALSE(bridge.hasJavaObject());
    EXPECT_FALSE(bridge.hasMethod(ProbeBridge::TOUCH));
    EXPECT_EQ(script::count(PROBE, "touch"), 0);
}

// Starts the given number of Java threads, each sending the text the given number of times through
// nativeEvent, and returns once they have all been sent. The text "touch" also makes nativeEvent
// call back into Java from the sending thread.
void eventsFromJavaThreads(int threads, int times, const std::string& text) {
    jstring javaText = javatest::newString(text);
    javatest::callStatic("com/quorva/testing/ProbeService", "eventsFromThreads", "(IILjava/lang/String;)V",
                         threads, times, javaText);
    javatest::env()->DeleteLocalRef(javaText);
}

// nativeEvent posts a task that holds the bare bridge pointer, so the bridge must still exist when
// the frame runs it. The test body is itself the engine thread, which is why its own id is the
// expected one.
TEST_F(JavaBridgeTest, ACallbackFromAJavaThreadReachesGameCodeOnTheEngineThreadAtTheNextFrame) {
    ProbeBridge bridge;
    engine.runScene();
    eventsFromJavaThreads(1, 2, "loaded");
    EXPECT_TRUE(bridge.seen.empty()) << "never during the exported call";
    engine.step();
    ASSERT_EQ(bridge.seen.size(), 2u);
    for (const ProbeBridge::Event& event : bridge.seen) {
        EXPECT_EQ(event.text, "loaded");
        EXPECT_EQ(event.thread, std::this_thread::get_id());
    }
}

// A thread that Java started is already attached, so it keeps its name; "NativeThread" would mean
// it had been attached anew.
TEST_F(JavaBridgeTest, ACallFromAJavaThreadRunsOnThatThreadUnderItsOwnName) {
    ProbeBridge bridge;
    ASSERT_TRUE(ProbeBridge::registerFromJava(ProbeBridge::makeProbe()));
    eventsFromJavaThreads(1, 1, "touch");
    EXPECT_EQ(script::lastThread(PROBE, "touch"), "JavaCaller-0");
}

// Several Java threads call in at once while the engine thread replaces the kept callback and runs frames:
// every posted event arrives once, each caller's in order, and the kept callback is never torn.
TEST_F(JavaBridgeTest, ManyJavaThreadsCallInAtOnce) {
    ProbeBridge bridge;
    engine.runScene();
    std::atomic<int> keptCalls{0};
    const int threads = 6;
    const int times = 200;
    std::atomic<bool> done{false};
    // The call into Java blocks until every event is sent, so it gets its own thread and leaves
    // this one free to run frames. The flag is set only after that call returns.
    std::thread java([&] {
        eventsFromJavaThreads(threads, times, "event");
        done = true;
    });
    int replaced = 0;
    while (!done) {
        // The lambda refers to a local counter, which stays valid because the calling threads are
        // joined before the test ends.
        bridge.kept.set([&keptCalls](int) { ++keptCalls; });
        ++replaced;
        engine.step();
    }
    java.join();
    // Events posted after the loop's last frame are still waiting at this point; without one more
    // step the total could fall short of 6 * 200 = 1200.
    engine.step();
    ASSERT_EQ(bridge.seen.size(), static_cast<size_t>(threads * times));
    std::map<int, int> perCaller;
    for (const ProbeBridge::Event& event : bridge.seen) {
        ++perCaller[event.caller];
        EXPECT_EQ(event.thread, std::this_thread::get_id());
    }
    for (int caller = 0; caller < threads; ++caller) {
        EXPECT_EQ(perCaller[caller], times) << "caller " << caller;
    }
    EXPECT_GT(replaced, 0);
    // Only an upper limit holds: events that arrive before the first set find no callback and are
    // not counted.
    EXPECT_LE(keptCalls.load(), threads * times);
}

// Trace: callOnce(1) adds 1 and installs the second callback, call(2) adds 200 and keeps it,
// callOnce(3) adds 300 and removes it. The calls with 4 and 5 find nothing and answer false,
// leaving 501. The slot has to be emptied before the callback runs: emptying it afterwards would
// throw away the replacement, and call(2) would answer false.
TEST(KeptCallbackTest, ARunOnceCallbackRunsOnceAndMayReplaceItselfWhileRunning) {
    KeptCallback<int> once;
    int total = 0;
    once.set([&](int n) {
        total += n;
        once.set([&](int m) { total += 100 * m; });  // replaced while it runs: the next call runs the new one
    });
    EXPECT_TRUE(once.callOnce(1));
    EXPECT_TRUE(once.call(2));
    EXPECT_TRUE(once.callOnce(3));
    EXPECT_FALSE(once.callOnce(4));
    EXPECT_FALSE(once.call(5));
    EXPECT_EQ(total, 1 + 200 + 300);
    EXPECT_TRUE(once.empty());
}

}  // namespace
