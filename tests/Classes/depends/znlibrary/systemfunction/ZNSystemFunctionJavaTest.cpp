// The system functions through the real Java system-functions object: every request and question, the
// registration that keeps the object only after all 22 lookups, the album save writing a real JPEG into the
// phone's storage, the store-page callback on Java's thread, a destroy from Java while the engine calls, and
// results from Java's threads while the process exits.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "depends/znlibrary/systemfunction/android/SystemFunctionManager.h"
#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/platform/Clock.h"
#include "engine/platform/UserDefault.h"
#include "engine/render/Image.h"
#include "tests/Classes/depends/znlibrary/GameNatives.h"
#include "tests/support/jvm/JavaEngineTest.h"

namespace {

namespace fs = std::filesystem;
namespace script = javatest::script;

// Runs the system functions against a Java object in a real virtual machine, and checks both what
// Java received and what the engine got back. The fixture binds the native methods, points the
// phone's storage and assets at the test's folders, and obtains a registered object. An album save
// moves in steps the tests drive by hand: the request asks Java for permission, later::advance(0)
// delivers the answer, and engine.step() runs the save and its callback. Other tests set Java's
// threads against the engine's, destroy the bridge from Java, or register a class that lacks a
// method.
constexpr const char* INCOMPLETE_CLASS = "com/quorva/testing/IncompleteServices$SystemFunction";
constexpr const char* SYSTEM = "ZNSystemFunction";
// Prefix of the source-path log line; the tests append a space and the operation's name before
// counting matches.
constexpr const char* TRACE =
    "jni/../../../Classes/depends/znlibrary/systemfunction/android/SystemFunctionManager_Android";

class ZNSystemFunctionJava : public gamenatives::ServiceTest {
  protected:
    void SetUp() override {
        ServiceTest::SetUp();
        // A function-local static is initialized once per process, so the native methods are bound
        // by the first test's set-up and not again by later ones.
        static const bool bound = [] {
            gamenatives::bindSystem();
            gamenatives::bindSystemInit(INCOMPLETE_CLASS);
            return true;
        }();
        (void)bound;
        storage = engine.writablePath() + "phone-storage";
        setPhoneStorage(storage);
        jstring assets = javatest::newString(engine.assetRoot());
        javatest::callStatic("com/quorva/phone/Phone", "setAssetPath", "(Ljava/lang/String;)V", assets);
        // JNI frees local references by itself only when a native method returns to Java or the
        // thread detaches, so the fixture drops this one by hand.
        javatest::env()->DeleteLocalRef(assets);
        systemObject = gamenatives::registered(gamenatives::SYSTEM_CLASS);
        // Script and log are emptied last, so calls and lines from the registration above do not
        // count in tests that expect an exact transcript or number of lines.
        script::reset();
        engine.clearLog();
    }
    void TearDown() override { javatest::env()->DeleteLocalRef(systemObject); }

    // The album's folder `folder` and the pictures in it.
    std::vector<fs::path> picturesIn(const std::string& folder) const {
        std::vector<fs::path> found;
        // With an error code the iterator does not throw for a folder that does not exist; it
        // starts at its end, and the list stays empty. Tests of saves that write nothing depend on
        // this.
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(storage + "/" + folder, ec)) {
            found.push_back(entry.path());
        }
        return found;
    }

    // A 4 by 2 picture, half red, half blue, fully opaque, held by the caller.
    static engine::Image* makePicture() {
        // Four bytes per pixel in the order red, green, blue, alpha: 4 * 2 * 4 = 32 bytes in all.
        // Columns 0 and 1 are red, columns 2 and 3 blue.
        std::vector<uint8_t> pixels;
        for (int y = 0; y < 2; ++y) {
            for (int x = 0; x < 4; ++x) {
                const bool red = x < 2;
                pixels.insert(pixels.end(), {uint8_t(red ? 255 : 0), 0, uint8_t(red ? 0 : 255), 255});
            }
        }
        auto* image = new engine::Image();
        image->initWithRawData(pixels.data(), pixels.size(), 4, 2);
        return image;
    }

    // Saves a picture to `folder` and records each answer.
    void save(const std::string& folder, std::vector<bool>* answers) {
        // The callback keeps only the pointer, so the caller's vector must outlive the save,
        // including any frames stepped afterwards.
        engine::Image* picture = makePicture();
        system.saveToAlbum(
            picture, [answers](bool saved) { answers->push_back(saved); }, folder);
        picture->release();  // the save holds it until it has run
    }

    ZNSystemFunction system;
    std::string storage;
    // A local reference, valid only on the thread that made it and released in TearDown. Tests
    // that hand the object to another thread take a global reference first.
    jobject systemObject = nullptr;
};

struct RequestCase {
    const char* name;
    // Runs one operation; its result, if it has any, is not looked at, since these cases check
    // only what arrives in Java.
    std::function<void(ZNSystemFunction&)> request;
    const char* line;
    const char* trace;  // the operation the source-path line names, or ""
};

class ZNSystemFunctionRequests : public ZNSystemFunctionJava,
                                 public ::testing::WithParamInterface<RequestCase> {};

TEST_P(ZNSystemFunctionRequests, ReachJavaWithTheirTextsUnchanged) {
    GetParam().request(system);
    // Comparing the whole transcript also rules out extra calls: one request must give exactly one
    // Java call, made on the thread named NativeThread.
    EXPECT_EQ(script::transcript(),
              std::vector<std::string>{std::string(GetParam().line) + " on NativeThread"});
    // An empty trace means that the case makes no statement about a source-path line; it does not
    // check that the line is absent.
    if (GetParam().trace[0] != '\0') {
        EXPECT_EQ(fromJni(std::string(TRACE) + " " + GetParam().trace), 1u);
    }
}

// Some names change on the way: sendEmail arrives as sendMailByIntent, and both rating and rateUs
// arrive as rating. The kind given to showNewsBlast does not reach Java, whose newsBlast takes no
// argument.
INSTANTIATE_TEST_SUITE_P(
    , ZNSystemFunctionRequests,
    ::testing::Values(
        RequestCase{"Alert", [](ZNSystemFunction& s) { s.popAlertDialog("确认退出游戏吗？", "取消"); },
                    "ZNSystemFunction.popAlertDialog(\"确认退出游戏吗？\", \"取消\")", ""},
        RequestCase{"Mail", [](ZNSystemFunction& s) { s.sendEmail("Hi", "Body"); },
                    "ZNSystemFunction.sendMailByIntent(\"Hi\", \"Body\")", ""},
        RequestCase{"MailWithPicture", [](ZNSystemFunction& s) { s.sendEmailAndFilePic("a", "b", "/p.jpg"); },
                    "ZNSystemFunction.sendEmailAndFilePic(\"a\", \"b\", \"/p.jpg\")", ""},
        RequestCase{"MoreGames", [](ZNSystemFunction& s) { s.showMoreGame(); },
                    "ZNSystemFunction.showMoreGame()", ""},
        RequestCase{"Privacy", [](ZNSystemFunction& s) { s.showPrivacy(); }, "ZNSystemFunction.showPrivacy()",
                    ""},
        RequestCase{"Rating", [](ZNSystemFunction& s) { s.rating(); }, "ZNSystemFunction.rating()", ""},
        RequestCase{"RateUs", [](ZNSystemFunction& s) { s.rateUs(); }, "ZNSystemFunction.rating()", ""},
        RequestCase{"ContactUs", [](ZNSystemFunction& s) { s.contactUs(); }, "ZNSystemFunction.contactUs()",
                    ""},
        RequestCase{"NewsBlast",
                    [](ZNSystemFunction& s) { s.showNewsBlast(ZNSystemFunction::NEWS_BLAST_DEFAULT); },
                    "ZNSystemFunction.newsBlast()", "doNewsBlast"},
        RequestCase{"Gallery", [](ZNSystemFunction& s) { s.refreshDCIM("/sd/default/1.jpg"); },
                    "ZNSystemFunction.refreshDCIM(\"/sd/default/1.jpg\")", "refreshDCIM"},
        RequestCase{"MultipleTouch", [](ZNSystemFunction& s) { s.setMultipleTouchEnabled(false); },
                    "ZNSystemFunction.setMultipleTouchEnabled(false)", "setMultipleTouchEnabled"}),
    [](const ::testing::TestParamInfo<RequestCase>& param) { return std::string(param.param.name); });

TEST_F(ZNSystemFunctionJava, AToastStaysOnTheNativeSide) {
    system.makeToast("保存成功");
    EXPECT_TRUE(script::transcript().empty());
}

TEST_F(ZNSystemFunctionJava, QuestionsAnswerWhatJavaAnswers) {
    // False is the opposite of the fallback, so it can only have come from Java. The same holds
    // for isTablet below, and a density of 2 differs from the fallback of 0.
    script::answer(SYSTEM, "checkNetworkAvailable", false);
    EXPECT_FALSE(system.checkNetworkAvailable());
    EXPECT_FALSE(system.isTablet());
    EXPECT_FLOAT_EQ(system.densityScale(), 2.0f);
    EXPECT_EQ(system.getAppVersionString(), "1.0.0");
    system.setMultipleTouchEnabled(false);
    EXPECT_FALSE(system.isMultipleTouchEnabled());
    EXPECT_EQ(system.getSDCardPath(), storage);
    // A null Java string must reach the caller as an empty text.
    script::answerNull(SYSTEM, "getAppVersionString");
    EXPECT_EQ(system.getAppVersionString(), "");
}

TEST_F(ZNSystemFunctionJava, TheFileHelpersCountTheFilesOfAnAssetFolderAndNameTheStorage) {
    // The last folder does not exist: the error code keeps this loop from throwing, files stays 0,
    // and the helper has to agree.
    for (const char* folder : {"configs", "animation", "no/such/folder"}) {
        int files = 0;
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(engine.assetRoot() + "/" + folder, ec)) {
            // Subfolders are not counted, only regular files directly inside the folder.
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(FileUtility::getImgFileCount(folder), files) << folder;
    }
    // Without this check the comparison above could pass with 0 on both sides for every folder.
    EXPECT_GT(FileUtility::getImgFileCount("configs"), 0);
    EXPECT_EQ(FileUtility::getStoragePath(), storage);
    // Three calls from the loop and one from the check of "configs" make 4, so each count asks
    // Java anew.
    EXPECT_EQ(fromJni(std::string(TRACE) + " listAssetFiles"), 4u);
}

TEST_F(ZNSystemFunctionJava, AGrantedSaveWritesAJpegWithoutAlphaNamedByTheMillisecond) {
    std::vector<bool> answers;
    save("default", &answers);
    // Permission is asked for within the call itself, before any frame has run.
    EXPECT_EQ(script::count(SYSTEM, "checkAlbumPermission"), 1);
    javatest::later::advance(0);  // Java answers from its event thread
    EXPECT_TRUE(answers.empty()) << "the save runs on the engine thread";
    engine.step();
    ASSERT_EQ(answers, std::vector<bool>{true});

    const int64_t millis = engine::Clock::currentTimeMillis();  // the clock of the frame the save ran in
    const std::string path = storage + "/default/" + std::to_string(millis) + ".jpg";
    // The comparison covers the whole folder, so a leftover or second file would fail as well as a
    // wrong name. The stored setting and the gallery refresh below must carry the same path.
    EXPECT_EQ(picturesIn("default"), std::vector<fs::path>{fs::path(path)});
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid"), path);
    EXPECT_EQ(script::lastArgs(SYSTEM, "refreshDCIM"), std::vector<std::string>{path});

    engine::Image decoded;
    ASSERT_TRUE(decoded.initWithImageFile(path));
    EXPECT_EQ(decoded.getFileType(), engine::Image::Format::JPG);
    EXPECT_FALSE(decoded.hasAlpha());
    ASSERT_EQ(decoded.getWidth(), 4);
    ASSERT_EQ(decoded.getHeight(), 2);
    // These two corners lie farthest from the colour edge between columns 1 and 2. JPEG is lossy
    // and blurs such edges, hence limits such as 200 and 60 instead of exact values.
    const engine::Color4B left = decoded.getPixel(0, 0);
    const engine::Color4B right = decoded.getPixel(3, 1);
    EXPECT_GT(left.r, 200);
    EXPECT_LT(left.b, 60);
    EXPECT_GT(right.b, 200);
    EXPECT_LT(right.r, 60);
}

TEST_F(ZNSystemFunctionJava, TwoSavesWithinOneMillisecondKeepBothPictures) {
    std::vector<bool> answers;
    save("share", &answers);
    javatest::later::advance(0);
    engine.step();
    save("share", &answers);
    javatest::later::advance(0);
    engine.step();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Files are named by the millisecond, so a second save in the same one must not take the first
    // one's name; otherwise only one file would be left.
    EXPECT_EQ(picturesIn("share").size(), 2u);
}

TEST_F(ZNSystemFunctionJava, ADeniedSaveAnswersFalseAndLeavesNoTrace) {
    // A value set beforehand shows that a denied save neither overwrites nor clears the path of an
    // earlier picture.
    engine::UserDefault::getInstance()->setStringForKey("ShareAndroid", "earlier.jpg");
    javatest::callVoid(systemObject, "setAlbumGranted", "(Z)V", JNI_FALSE);
    std::vector<bool> answers;
    save("default", &answers);
    javatest::later::advance(0);
    engine.step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_TRUE(picturesIn("default").empty());
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid"), "earlier.jpg");
    EXPECT_EQ(script::count(SYSTEM, "refreshDCIM"), 0);
}

TEST_F(ZNSystemFunctionJava, WithoutAStoragePathNothingIsWrittenAndTheSaveAnswersFalse) {
    // The permission is still granted here, so the save gets as far as running and fails only for
    // want of a folder.
    script::answerNull(SYSTEM, "getSdCardPath");
    std::vector<bool> answers;
    save("share", &answers);
    javatest::later::advance(0);
    engine.step();
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("ShareAndroid", "unset"), "unset");
}

TEST_F(ZNSystemFunctionJava, ASaveReplacedBeforeItsAnswerHearsFalseAndOnlyTheSecondRuns) {
    std::vector<bool> first;
    std::vector<bool> second;
    save("default", &first);
    save("default", &second);
    // Java has not answered yet at this point, so the false the first save hears comes from being
    // replaced, not from a refusal. Only one save waits at a time.
    engine.step();
    EXPECT_EQ(first, std::vector<bool>{false}) << "told at once that it will not run";
    javatest::later::advance(0);  // Java answers both requests
    engine.step();
    EXPECT_EQ(first, std::vector<bool>{false});
    EXPECT_EQ(second, std::vector<bool>{true});
    // Two permission answers arrived, but a single picture may result, since the second answer
    // finds no save left to run.
    EXPECT_EQ(picturesIn("default").size(), 1u);
}

TEST_F(ZNSystemFunctionJava, TheStorePageCallbackRunsOnJavasThreadEachTimeItReports) {
    // This vector has no lock although Java's thread fills it, so the test relies on advance(0)
    // coming back only after the callback has run.
    std::vector<std::thread::id> ranOn;
    system.go2MarketDetail([&ranOn] { ranOn.push_back(std::this_thread::get_id()); });
    javatest::later::advance(0);
    system.go2MarketDetail(nullptr);  // keeps the function given before
    javatest::later::advance(0);
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_NE(ranOn[0], std::this_thread::get_id());
    // Passing a null function still sends the request to Java; only the stored callback stays as
    // it was.
    EXPECT_EQ(script::count(SYSTEM, "go2MarketDetail"), 2);
}

// Each replacement adds to the same counter, so it does not matter which one a result meets. Four
// threads with 50 results each must give exactly 200: fewer means a result was lost during a swap,
// more means one was heard twice. Java's event thread is not advanced here, so the reports of the
// go2MarketDetail requests themselves do not add to the count.
TEST_F(ZNSystemFunctionJava, RatingResultsFromManyJavaThreadsWhileTheEngineReplacesTheCallback) {
    std::atomic<int> heard{0};
    system.go2MarketDetail([&heard] { ++heard; });
    jobject shared = javatest::env()->NewGlobalRef(systemObject);  // a local reference is one thread's only
    std::thread java([shared] {
        javatest::callStatic("com/quorva/testing/BridgeCallers", "ratingResults",
                             "(Lcom/common/android/systemfunction/ZNSystemFunction;II)V", shared, 4, 50);
    });
    for (int i = 0; i < 50; ++i) {
        system.go2MarketDetail([&heard] { ++heard; });
    }
    // The join comes before the global reference is deleted and the counter read, because the
    // thread uses both.
    java.join();
    javatest::env()->DeleteGlobalRef(shared);
    EXPECT_EQ(heard.load(), 200);
}

TEST_F(ZNSystemFunctionJava, ADestroyFromJavaLeavesAFreshBridgeAndAWaitingSaveHearsFalse) {
    std::vector<bool> answers;
    save("default", &answers);
    javatest::callVoid(systemObject, "unregister", "()V");
    EXPECT_TRUE(system.checkNetworkAvailable());
    // This line, more than the value above, shows that the call met a bridge with no Java object
    // behind it.
    EXPECT_EQ(fromJni("SystemFunctionManager::checkNetworkAvailable() failed!"), 1u);
    engine.step(2);  // the old bridge goes at the next frame, and tells the save in the frame after
    EXPECT_EQ(answers, std::vector<bool>{false});
    javatest::later::advance(0);  // the answer Java had pending finds no save waiting
    engine.step();
    EXPECT_EQ(answers, std::vector<bool>{false});
}

TEST_F(ZNSystemFunctionJava, JavaRegisteringAndDestroyingWhileTheEngineCallsIsSafe) {
    std::atomic<bool> done{false};
    jobject shared = javatest::env()->NewGlobalRef(systemObject);  // a local reference is one thread's only
    std::thread java([shared, &done] {
        // Each round ends with a registration, so the bridge has its object again when the loop is
        // over and the final check can expect the real storage path.
        for (int i = 0; i < 100; ++i) {
            javatest::callVoid(shared, "unregister", "()V");
            javatest::callBoolean(shared, "register", "()Z");
        }
        done = true;
    });
    while (!done) {
        // The answers are not checked inside the loop, because Java's object may be present or
        // gone at any moment and both outcomes are right. The step lets destroyed bridges go while
        // the calls continue.
        system.checkNetworkAvailable();
        system.getSDCardPath();
        engine.step();
    }
    java.join();
    javatest::env()->DeleteGlobalRef(shared);
    engine.step();
    // The fallback would be an empty text, so this also proves that the last registration took
    // hold.
    EXPECT_EQ(system.getSDCardPath(), storage);
}

TEST_F(ZNSystemFunctionJava, ResultsFromJavaThreadsWhileTheProcessExitsStillFindTheBridge) {
    // A process of its own, which exits while the phone's threads go on reporting; under the sanitizers a
    // bridge, slot or lock destroyed by the exit would end it with a report instead of 0.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The "threadsafe" style starts the test program afresh for the child instead of only forking,
    // which matters because a fork would not carry over the virtual machine's threads. std::exit
    // runs the destructors of static objects but not those of locals, so statics are torn down
    // while the four Java threads still report.
    EXPECT_EXIT(
        {
            system.go2MarketDetail([] {});
            javatest::callStatic("com/quorva/testing/BridgeCallers", "endlessSystemResults",
                                 "(Lcom/common/android/systemfunction/ZNSystemFunction;I)V", systemObject, 4);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ZNSystemFunctionJava, OneMissingMethodLeavesTheBridgeWithoutItsObject) {
    // The set-up has already registered a complete object. The checks below therefore also show
    // that, after a failed registration, calls reach neither the old object nor the new one.
    jobject incomplete = javatest::newObject(INCOMPLETE_CLASS);
    EXPECT_FALSE(javatest::callBoolean(incomplete, "register", "()Z"));
    EXPECT_EQ(fromJni("get MethodGetAppVersionString id Failed!"), 1u);
    EXPECT_EQ(fromJni("bool SystemFunctionManager::init(JNIEnv*, jobject)"), 1u);
    // Emptied here so that the transcript check further down covers only the three calls made
    // after the failed registration.
    script::reset();
    EXPECT_TRUE(system.checkNetworkAvailable()) << "the fallback, although this Java side would answer false";
    system.popAlertDialog("视频暂时无法播放，请稍后再试！", "");
    // The folder does hold files, as the file-helper test checks, so 0 can only be the fallback.
    EXPECT_EQ(system.listAssetFiles("configs"), 0);
    EXPECT_TRUE(script::transcript().empty());
    EXPECT_EQ(fromJni("SystemFunctionManager::popAlertDialog() failed!"), 1u);
    javatest::env()->DeleteLocalRef(incomplete);
}

}  // namespace
