// Image sharing through the real Java share and system-functions objects: a picture is shared only after it
// was really written to the album's "share" folder, and each result Java reports reaches the callback on
// Java's thread.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/social/ZNSocialNetwork.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace fs = std::filesystem;
namespace script = javatest::script;

constexpr const char* SHARE = "SocialNetworkCenter";

// The results the callback heard on Java's thread and the threads it heard them on, kept under a lock: the
// test reads them after the phone's deliveries have run, an order the thread sanitizer cannot see through
// the Java side's own synchronisation.
class Heard {
  public:
    void add(int result) {
        std::lock_guard<std::mutex> lock(_mutex);
        _results.push_back(result);
        _threads.push_back(std::this_thread::get_id());
    }
    std::vector<int> results() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _results;
    }
    std::vector<std::thread::id> threads() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _threads;
    }

  private:
    mutable std::mutex _mutex;
    std::vector<int> _results;
    std::vector<std::thread::id> _threads;
};

class ZNSocialNetworkTest : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        static const bool bound = [] {
            gamenatives::bindShare();
            gamenatives::bindSystem();
            return true;
        }();
        (void)bound;
        storage = engine.writablePath() + "phone-storage";
        setPhoneStorage(storage);
        shareObject = gamenatives::registered(gamenatives::SHARE_CLASS);
        systemObject = gamenatives::registered(gamenatives::SYSTEM_CLASS);
        share->shareResultCallback.clear();
        script::reset();
        engine.clearLog();
    }
    void TearDown() override {
        share->shareResultCallback.clear();
        javatest::env()->DeleteLocalRef(shareObject);
        javatest::env()->DeleteLocalRef(systemObject);
    }

    // Shares a small opaque picture, which the share holds until it has been saved.
    void shareAPicture() {
        auto* picture = new engine::Image();
        const uint8_t pixels[4 * 4] = {255, 200, 0, 255, 255, 200, 0, 255,
                                       255, 200, 0, 255, 255, 200, 0, 255};
        picture->initWithRawData(pixels, sizeof(pixels), 2, 2);
        share->shareWithImage(picture);
        picture->release();
    }

    std::vector<fs::path> sharedPictures() const {
        std::vector<fs::path> found;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(storage + "/share", ec)) {
            found.push_back(entry.path());
        }
        return found;
    }

    ZNSocialNetwork* share = ZNSocialNetwork::getInstance();
    std::string storage;
    jobject shareObject = nullptr;
    jobject systemObject = nullptr;
};

TEST_F(ZNSocialNetworkTest, ASavedPictureIsHandedToJavaAndItsResultReachesTheCallbackOnJavasThread) {
    Heard heard;
    share->shareResultCallback.set([&heard](int result) { heard.add(result); });
    shareAPicture();
    javatest::later::advance(0);  // the album permission
    engine.step();                // the save, then the share, on the engine thread
    const std::vector<fs::path> saved = sharedPictures();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_EQ(saved[0].extension(), ".jpg");
    EXPECT_EQ(script::lastArgs(SHARE, "shareWithImage"), std::vector<std::string>{saved[0].string()});
    EXPECT_EQ(script::lastThread(SHARE, "shareWithImage"), "NativeThread");
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid"), saved[0].string());
    EXPECT_TRUE(heard.results().empty());
    javatest::later::advance(0);  // the share sheet reports back
    EXPECT_EQ(heard.results(), std::vector<int>{1});
    const std::vector<std::thread::id> threads = heard.threads();
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(threads[0], std::this_thread::get_id()) << "not posted";
}

TEST_F(ZNSocialNetworkTest, WithThePermissionDeniedNothingIsWrittenOrShared) {
    javatest::callVoid(systemObject, "setAlbumGranted", "(Z)V", JNI_FALSE);
    int results = 0;
    share->shareResultCallback.set([&results](int) { ++results; });
    shareAPicture();
    javatest::later::advance(0);
    engine.step();
    javatest::later::advance(0);
    EXPECT_TRUE(sharedPictures().empty());
    EXPECT_EQ(script::count(SHARE, "shareWithImage"), 0);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid", "unset"), "unset");
    EXPECT_EQ(results, 0);
}

TEST_F(ZNSocialNetworkTest, TwoResultsForOneShareReachTheCallbackTwiceWithJavasNumbers) {
    Heard heard;
    share->shareResultCallback.set([&heard](int result) { heard.add(result); });
    javatest::callVoid(shareObject, "reportResult", "(I)V", 0);
    javatest::callVoid(shareObject, "reportResult", "(I)V", -7);
    javatest::later::advance(0);
    EXPECT_EQ(heard.results(), (std::vector<int>{0, -7}));
}

TEST_F(ZNSocialNetworkTest, AResultBeforeAnyCallbackIsLoggedAndDropped) {
    javatest::callVoid(shareObject, "reportResult", "(I)V", 1);
    javatest::later::advance(0);
    EXPECT_EQ(engine.androidLogCount(engine::ANDROID_LOG_ERROR, "from jni",
                                     "JNI get Java---------->onNetworkResult"),
              1u);
}

TEST_F(ZNSocialNetworkTest, ResultsFromManyJavaThreadsWhileTheEngineSetsTheCallback) {
    std::atomic<int> heard{0};
    share->shareResultCallback.set([&heard](int) { ++heard; });
    jobject shared = javatest::env()->NewGlobalRef(shareObject);  // a local reference is one thread's only
    std::thread java([shared] {
        javatest::callStatic("com/quorva/testing/BridgeCallers", "shareResults",
                             "(Lcom/common/android/social_network/SocialNetworkCenter;II)V", shared, 4, 50);
    });
    for (int i = 0; i < 50; ++i) {
        share->shareResultCallback.set([&heard](int) { ++heard; });
    }
    java.join();
    javatest::env()->DeleteGlobalRef(shared);
    EXPECT_EQ(heard.load(), 200);
}

}  // namespace
