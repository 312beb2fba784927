// JNIHelper through the real Java virtual machine: attaching threads, texts both ways, references and
// exceptions.
#include "depends/znlibrary/jni/JNIHelper.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "tests/Classes/depends/znlibrary/jni/ProbeBridge.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

using javatest::JavaEngineTest;

class JNIHelperTest : public JavaEngineTest {
  protected:
    // The base fixture is set up first, then the helper singleton receives the environment. A
    // fixture derived from this one that overrides SetUp has to call this version.
    void SetUp() override {
        JavaEngineTest::SetUp();
        JNIHelper::getInstance()->init(javatest::env());
    }

    // Asks Java for Thread.currentThread().getName(). A JNIEnv belongs to one thread, so this must
    // run on the thread whose name is wanted. The local references are deleted by hand because an
    // attached native thread has no Java frame to return to, and they would otherwise last until
    // it detaches.
    static std::string threadName(JNIEnv* env) {
        jclass threadClass = env->FindClass("java/lang/Thread");
        jmethodID currentThread =
            env->GetStaticMethodID(threadClass, "currentThread", "()Ljava/lang/Thread;");
        jmethodID getName = env->GetMethodID(threadClass, "getName", "()Ljava/lang/String;");
        jobject thread = env->CallStaticObjectMethod(threadClass, currentThread);
        // Exceptions are checked after each call into Java, since most JNI functions must not be
        // called while one is pending.
        EXPECT_FALSE(JNIHelper::clearException(env, "Thread.currentThread"));
        auto name = static_cast<jstring>(env->CallObjectMethod(thread, getName));
        EXPECT_FALSE(JNIHelper::clearException(env, "Thread.getName"));
        std::string result = JNIHelper::toUTF8(env, name);
        env->DeleteLocalRef(name);
        env->DeleteLocalRef(thread);
        env->DeleteLocalRef(threadClass);
        return result;
    }

    static int liveThreadsNamed(const std::string& name) {
        JNIEnv* env = javatest::env();
        jclass cls = javatest::findClass("com/quorva/testing/ProbeService");
        jmethodID names = env->GetStaticMethodID(cls, "liveThreadNames", "()[Ljava/lang/String;");
        auto array = static_cast<jobjectArray>(env->CallStaticObjectMethod(cls, names));
        javatest::expectNoException("liveThreadNames");
        std::vector<std::string> all = javatest::toStrings(array);
        env->DeleteLocalRef(array);
        return static_cast<int>(std::count(all.begin(), all.end(), name));
    }
};

// Counts are compared with the number before the thread starts, so other threads of the same name
// do not disturb the test. Two getJNIEnv calls raise the count by one only, which shows that the
// second reuses the attachment. The thread only fills local variables, and these are read after
// join, so no lock is needed.
TEST_F(JNIHelperTest, ANativeThreadIsAttachedOnceAsNativeThreadAndDetachedWhenItEnds) {
    int before = liveThreadsNamed("NativeThread");
    JNIEnv* first = nullptr;
    JNIEnv* second = nullptr;
    std::string name;
    int during = 0;
    std::thread([&] {
        first = JNIHelper::getJNIEnv();
        second = JNIHelper::getJNIEnv();
        name = threadName(second);
        during = liveThreadsNamed("NativeThread");
    }).join();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(name, "NativeThread");
    EXPECT_EQ(during, before + 1);
    // Nothing in the thread body detaches it, so the count can only fall back if the end of the
    // thread does so.
    EXPECT_EQ(liveThreadsNamed("NativeThread"), before);
}

struct TextCase {
    const char* name;
    std::string native;
    // What the text becomes after a trip to Java and back.
    std::string back;
};

// JNIHelperTest is a plain fixture, so the parameter interface is mixed in here to make it usable
// with TEST_P.
class JNIHelperTextTest : public JNIHelperTest, public ::testing::WithParamInterface<TextCase> {};

TEST_P(JNIHelperTextTest, ATextCrossesToJavaAndBack) {
    JNIEnv* env = JNIHelper::getJNIEnv();
    jstring text = JNIHelper::newJavaString(env, GetParam().native);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(JNIHelper::toUTF8(env, text), GetParam().back);
    env->DeleteLocalRef(text);
}

// JNI's own UTF functions use a modified form, with NUL as two bytes and characters beyond the
// basic plane as two surrogates of three bytes each, so those rows fail if it leaks through. Each
// undecodable byte becomes one U+FFFD (EF BF BD): the cut-off E4 B8 gives two, the encoded
// surrogate ED A0 80 three. The NUL row passes a length because a C string would end at the NUL.
// The literal after \xFF is split because "b" is a hex digit and would join the escape.
INSTANTIATE_TEST_SUITE_P(
    Texts, JNIHelperTextTest,
    ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"Ascii", "freeGift", "freeGift"},
                      TextCase{"Chinese", "视频暂时无法播放，请稍后再试！", "视频暂时无法播放，请稍后再试！"},
                      TextCase{"OutsideTheBasicPlane", "bow \xF0\x9F\x8E\x80!", "bow \xF0\x9F\x8E\x80!"},
                      TextCase{"EmbeddedNul", std::string("a\0b", 3), std::string("a\0b", 3)},
                      TextCase{"MalformedByte",
                               "a\xFF"
                               "b",
                               "a\xEF\xBF\xBD"
                               "b"},
                      TextCase{"TruncatedSequence", "a\xE4\xB8", "a\xEF\xBF\xBD\xEF\xBF\xBD"},
                      TextCase{"EncodedSurrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}),
    [](const ::testing::TestParamInfo<TextCase>& param) { return std::string(param.param.name); });

TEST_F(JNIHelperTest, AJavaNullTextReadsEmpty) {
    EXPECT_EQ(JNIHelper::toUTF8(JNIHelper::getJNIEnv(), nullptr), "");
}

TEST_F(JNIHelperTest, GlobalReferencesAndObjectsMadeWithoutConstructor) {
    EXPECT_EQ(JNIHelper::makeGlobalRef(nullptr), nullptr);
    JNIHelper::deleteGlobalRef(nullptr);  // ignored
    // The cast selects the overload taking a class; the std::string further down selects the
    // lookup by name.
    EXPECT_EQ(JNIHelper::getJObject(static_cast<jclass>(nullptr)), nullptr);
    EXPECT_EQ(JNIHelper::getJClass("com/quorva/testing/ProbeService"), nullptr);
    EXPECT_EQ(JNIHelper::getJObject(std::string("com/quorva/testing/ProbeService")), nullptr);

    JNIEnv* env = JNIHelper::getJNIEnv();
    jclass cls = javatest::findClass("com/quorva/testing/ProbeService");
    // The object comes back as a global reference, so it outlives the current JNI frame and the
    // caller must give it back with deleteGlobalRef.
    jobject made = JNIHelper::getJObject(cls);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(env->GetObjectRefType(made), JNIGlobalRefType);
    jfieldID madeBy = env->GetFieldID(cls, "madeBy", "I");
    EXPECT_EQ(env->GetIntField(made, madeBy), 0) << "no constructor ran";
    JNIHelper::deleteGlobalRef(made);
}

// clearException answers whether an exception was pending, so callers can use it as their failure
// test. Its second argument opens the log line, followed by the exception's class and message.
TEST_F(JNIHelperTest, APendingJavaExceptionIsClearedWithALogLine) {
    JNIEnv* env = JNIHelper::getJNIEnv();
    EXPECT_FALSE(JNIHelper::clearException(env, "Nothing"));
    jclass failure = env->FindClass("java/lang/IllegalStateException");
    // ThrowNew only marks the exception as pending and C++ carries on. DeleteLocalRef is among the
    // few JNI functions allowed in that state.
    env->ThrowNew(failure, "boom");
    env->DeleteLocalRef(failure);
    EXPECT_TRUE(JNIHelper::clearException(env, "The probe"));
    EXPECT_FALSE(env->ExceptionCheck());
    EXPECT_EQ(
        engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni",
                               "The probe threw java.lang.IllegalStateException: boom; it was cleared."),
        1u);
}

}  // namespace
