// Stored settings on a real file: defaults, exact round trips of any text, damaged files set aside, and a
// flush killed at random moments that must leave a complete old or new file.
#include "engine/platform/UserDefault.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <future>
#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "PlatformFixtures.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

using test::LogCapture;
using test::readFile;
using test::TempFolder;

// Drives the settings store through a real file in a temporary folder, mostly by setting values,
// flushing, dropping the singleton and opening a new one, so that a later answer has to come from
// disk. The fixture gives each test its own folder and points the store at a file in it. The store
// and FileUtils are process-wide singletons, so a test that needs another starting state destroys
// them first and fetches `store` again. The last test forks children that flush without end, kills
// them, and uses a checksum kept among the values to tell a whole file from a mixed one.
class UserDefaultTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path = folder / "UserDefault.xml";
        reopen();
    }
    void TearDown() override { UserDefault::destroyInstance(); }

    // A fresh store on the same file, as after a restart.
    UserDefault* reopen() {
        // Destroying does not save: what was set since the last flush is lost, as after a crash.
        // Pointers to the old store are dead from here on, so tests go on with `store` or the
        // returned pointer.
        UserDefault::destroyInstance();
        store = UserDefault::getInstance();
        store->setFilePath(path);
        return store;
    }

    TempFolder folder;
    std::string path;
    UserDefault* store = nullptr;
};

TEST_F(UserDefaultTest, ThreadsThatAskForTheStoreAtOnceShareOne) {
    // SetUp has already made a store. It is dropped so that the threads below race to create the
    // next one.
    UserDefault::destroyInstance();
    FileUtils::getInstance()->setWritablePath(folder.path());
    std::atomic<bool> go{false};
    std::vector<std::thread> threads;
    for (int i = 0; i < 8; ++i) {
        threads.emplace_back([&go, i] {
            // Holds each thread back until `go` is set, so that the calls to getInstance fall
            // close together and not in the order the threads were started.
            while (!go.load()) {
            }
            UserDefault::getInstance()->setIntegerForKey("thread" + std::to_string(i), i);
        });
    }
    go = true;
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Had two stores been created, values written to the one that lost would answer -1 here.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(UserDefault::getInstance()->getIntegerForKey("thread" + std::to_string(i), -1), i);
    }
    // Later tests must not inherit a writable path that points into this test's removed folder.
    FileUtils::destroyInstance();
}

TEST_F(UserDefaultTest, AbsentKeysAnswerTheCallersDefault) {
    // Asking with both defaults shows that the answer is the caller's, and that the first read did
    // not store its default.
    EXPECT_TRUE(store->getBoolForKey("KEY_RATED_FLAG", true));
    EXPECT_FALSE(store->getBoolForKey("KEY_RATED_FLAG", false));
    EXPECT_EQ(store->getIntegerForKey("key_show_video", 5), 5);
    EXPECT_EQ(store->getFloatForKey("BgVolume", 0.5f), 0.5f);
    EXPECT_EQ(store->getDoubleForKey("d", -2.25), -2.25);
    EXPECT_EQ(store->getStringForKey("s", "fallback"), "fallback");

    store->setBoolForKey("KEY_RATED_FLAG", false);
    EXPECT_FALSE(store->getBoolForKey("KEY_RATED_FLAG", true));  // stored false is not absent
    store->deleteValueForKey("KEY_RATED_FLAG");
    EXPECT_TRUE(store->getBoolForKey("KEY_RATED_FLAG", true));
}

TEST_F(UserDefaultTest, ValuesSurviveARestartOnlyAfterAFlush) {
    store->setBoolForKey("AllAudio", false);
    store->setIntegerForKey("Year", -2024);
    // Neither 0.1f nor 1.0 / 3.0 ends in binary, and both are compared exactly after the restart,
    // so the file has to carry enough digits to restore the same bits.
    store->setFloatForKey("BgVolume", 0.1f);
    store->setDoubleForKey("precise", 1.0 / 3.0);
    store->setStringForKey("ShareAndroid", "shared");
    // NaN is equal to nothing, itself included, so its round trip is checked with isnan below.
    store->setDoubleForKey("nan", std::nan(""));
    EXPECT_EQ(store->getIntegerForKey("Year"), -2024);  // reads see writes at once
    ASSERT_TRUE(store->flush());
    store->setIntegerForKey("unflushed", 7);

    reopen();
    EXPECT_FALSE(store->getBoolForKey("AllAudio", true));
    EXPECT_EQ(store->getIntegerForKey("Year"), -2024);
    EXPECT_EQ(store->getFloatForKey("BgVolume"), 0.1f);
    EXPECT_EQ(store->getDoubleForKey("precise"), 1.0 / 3.0);
    EXPECT_EQ(store->getStringForKey("ShareAndroid"), "shared");
    EXPECT_TRUE(std::isnan(store->getDoubleForKey("nan")));
    EXPECT_EQ(store->getIntegerForKey("unflushed", -1), -1);

    // A deletion has to reach the file as well: after the restart the answer is the default 1, not
    // -2024.
    store->deleteValueForKey("Year");
    ASSERT_TRUE(store->flush());
    reopen();
    EXPECT_EQ(store->getIntegerForKey("Year", 1), 1);
}

TEST_F(UserDefaultTest, AnyTextIsAKeyOrAValue) {
    // The text with a NUL is built with its length, 10, because a bare literal would end at the
    // NUL and the bytes after it would go untested.
    const std::vector<std::string> texts = {
        "",
        " leading and trailing ",
        "<entry key=\"x\" value='y'/> & &amp;",
        "back\\slash \\x41 not an escape",
        "line\nbreaks\r\nand\ttabs",
        std::string("nul\0inside", 10),
        "\x01\x1f\x7f control bytes",
        "\xff\xfe\xc0\x80 not UTF-8, \xed\xa0\x80 a surrogate",
        "\xe5\x85\xac\xe4\xb8\xbb \xf0\x9f\x91\x91 UTF-8",
        "ADS_REWARD_ITEM_PREFIX_12_COUNT_SUFIX",
        std::string(20000, 'k'),
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Pairs text i with text 10 - i of the eleven, so each serves once as a key and once as a
        // value: the empty key holds the 20000 letters, and the key of 20000 letters holds the
        // empty value.
        store->setStringForKey(texts[i], texts[texts.size() - 1 - i]);
    }
    ASSERT_TRUE(store->flush());
    reopen();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(store->getStringForKey(texts[i], "absent"), texts[texts.size() - 1 - i]) << "key " << i;
    }
}

TEST_F(UserDefaultTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    store->setIntegerForKey("coins", 10);
    store->setStringForKey("name", "princess");
    ASSERT_TRUE(store->flush());
    // The bytes of a real flush, from which the two cut cases are made, so that they break off
    // inside the store's own format.
    const std::string good = readFile(path);

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"truncated", good.substr(0, good.size() / 2)},
        {"cut before the end tag", good.substr(0, good.find("</settings>"))},
        {"not XML", "coins=10"},
        {"another root", "<plist><dict/></plist>"},
        {"unknown type", "<settings><entry type=\"long\" key=\"a\" value=\"1\"/></settings>"},
        {"number that is not", "<settings><entry type=\"integer\" key=\"a\" value=\"1x\"/></settings>"},
        {"bad escape", "<settings><entry type=\"string\" key=\"a\\q\" value=\"1\"/></settings>"},
        {"missing value", "<settings><entry type=\"string\" key=\"a\"/></settings>"},
    };
    // Counts the files set aside. Earlier ones stay in the folder, so each case must get the next
    // free number, from .corrupt-1 to .corrupt-9.
    int n = 0;
    for (const auto& [what, bytes] : cases) {
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        // Begins before the reopen, so the line is caught whether the file is loaded then or at
        // the first read. A new capture for each case keeps the count of one line separate.
        LogCapture capture;
        reopen();
        EXPECT_EQ(store->getIntegerForKey("coins", -1), -1) << what;
        EXPECT_EQ(capture.lines().size(), 1u) << what;
        const std::string aside = path + ".corrupt-" + std::to_string(++n);
        EXPECT_TRUE(capture.contains(aside)) << what;
        EXPECT_EQ(readFile(aside), bytes) << what;  // kept as it was
        // The damaged file is moved, not copied: its old place is empty until the next flush.
        EXPECT_FALSE(FileUtils::getInstance()->isFileExist(path)) << what;
    }
    // The store works again from empty.
    store->setIntegerForKey("coins", 3);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 3);
}

TEST_F(UserDefaultTest, AFileThatCannotBeReadIsNeverOverwritten) {
    // The child makes the folder non-empty, so finding it again at the end shows that the flush
    // neither replaced nor cleared what was there.
    std::filesystem::create_directories(path + "/keep");  // a folder where the file should be: reading fails
    LogCapture capture;
    reopen();
    store->setIntegerForKey("coins", 1);
    EXPECT_EQ(store->getIntegerForKey("coins"), 1);
    EXPECT_FALSE(store->flush());
    // Two lines for the whole run of reopen, set, get and flush: reads after the failed load do
    // not log it again.
    EXPECT_EQ(capture.lines().size(), 2u);
    EXPECT_TRUE(FileUtils::getInstance()->isDirectoryExist(path + "/keep"));
}

TEST_F(UserDefaultTest, AFifoAtThePathIsSetAsideWithoutBlocking) {
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    LogCapture capture;
    reopen();
    // Before the kind was checked, this open waited for a writer for ever: the test then lets one in.
    auto answer = std::async(std::launch::async, [this] { return store->getIntegerForKey("coins", -1); });
    // Opening the write end lets go a reader stuck in its own open, and closing it gives that
    // reader an end of file, so answer.get() below returns instead of hanging the test. O_NONBLOCK
    // keeps this open from waiting if no reader is there.
    if (answer.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ::close(::open(path.c_str(), O_WRONLY | O_NONBLOCK));
        ADD_FAILURE() << "the first settings access blocked on the FIFO";
    }
    EXPECT_EQ(answer.get(), -1);
    EXPECT_TRUE(capture.contains("it is not a regular file"));
    struct stat info {};
    // Asks only for the kind of the entry. Reading it back, as the damaged files are read, would
    // itself wait for a writer.
    ASSERT_EQ(::lstat((path + ".corrupt-1").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
    store->setIntegerForKey("coins", 4);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 4);
}

TEST_F(UserDefaultTest, AFlushPastTheFileSizeLimitAnswersFalseAndKeepsTheOldFile) {
    store->setStringForKey("name", "princess");
    ASSERT_TRUE(store->flush());
    const std::string old = readFile(path);
    // 64 KiB against the limit of 16 KiB set below, while the file already on disk is far smaller.
    store->setStringForKey("diary", std::string(64 * 1024, 'x'));
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. An unprivileged process cannot raise a hard limit again, and
    // the saved one has to come back.
    struct rlimit low = saved;
    low.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &low), 0);
    LogCapture capture;
    // The result is kept and judged later, because the limit holds for the whole process and is
    // lifted before anything else is checked.
    const bool flushed = store->flush();  // without the check, SIGXFSZ ends the test program here
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_FALSE(flushed);
    EXPECT_TRUE(capture.contains("more than the process may write to one file"));
    EXPECT_EQ(readFile(path), old);
    EXPECT_EQ(folder.names().size(), 1u) << "no temporary file is left";
}

TEST_F(UserDefaultTest, WithoutAWritableFolderSettingsLiveInMemoryOnly) {
    // SetUp chose a file by name. Dropping both singletons leaves neither a chosen file nor a
    // writable folder.
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    LogCapture capture;
    store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 4);
    EXPECT_EQ(store->getIntegerForKey("coins"), 4);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(capture.lines().size(), 2u);

    // Once the host sets the folder, a fresh store uses "<writable path>UserDefault.xml".
    FileUtils::getInstance()->setWritablePath(folder.path());
    UserDefault::destroyInstance();
    store = UserDefault::getInstance();
    // The folder was given without a trailing slash, and the path still comes out with exactly one
    // before the file name.
    EXPECT_EQ(store->getFilePath(), path);
    store->setIntegerForKey("coins", 5);
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 5);
    FileUtils::destroyInstance();
}

// A store read or written before the writable folder is set (a call from Java before the activity's
// onCreate) follows the folder once it is set: the file there is read, what was changed in memory stays on
// top of it, and the next flush saves both.
TEST_F(UserDefaultTest, AStoreLoadedWithoutAFolderMovesIntoTheFolderOnceItIsSet) {
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    // Each key stands for one case of the merge: coins is changed in memory, level is left alone,
    // and gift is deleted in memory. The key name, set below, is not in the file at all.
    folder.write("UserDefault.xml",
                 "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n"
                 "<entry type=\"integer\" key=\"coins\" value=\"7\"/>\n"
                 "<entry type=\"integer\" key=\"level\" value=\"2\"/>\n"
                 "<entry type=\"integer\" key=\"gift\" value=\"1\"/>\n"
                 "</settings>\n");
    store = UserDefault::getInstance();
    EXPECT_EQ(store->getIntegerForKey("coins"), 0) << "nothing is read without a folder";
    store->setIntegerForKey("coins", 10);
    store->setStringForKey("name", "Ada");
    store->setIntegerForKey("gift", 3);
    // The deletion has to be remembered, not just carried out: if the key were only dropped from
    // memory, the file's gift of 1 would come back once the folder is set.
    store->deleteValueForKey("gift");
    EXPECT_FALSE(store->flush());

    FileUtils::getInstance()->setWritablePath(folder.path());
    EXPECT_EQ(store->getFilePath(), path);
    EXPECT_EQ(store->getIntegerForKey("coins"), 10) << "the change made in memory wins";
    EXPECT_EQ(store->getIntegerForKey("level"), 2) << "the file's own values are read";
    EXPECT_EQ(store->getStringForKey("name"), "Ada");
    EXPECT_EQ(store->getIntegerForKey("gift", -1), -1) << "a deletion made in memory holds";
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 7) << "unsaved until the next flush";

    // The same again, flushed this time: the file holds both.
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 10);
    FileUtils::getInstance()->setWritablePath(folder.path());
    // No read comes between setting the folder and this call, so the flush itself has to notice
    // the folder and read its file first. Otherwise level would be lost.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 10);
    EXPECT_EQ(store->getIntegerForKey("level"), 2);
    FileUtils::destroyInstance();
}

// Unless a file was chosen, the store lives in the writable folder: moved to another, it saves its pending
// changes in the old one and reads the new one's file.
TEST_F(UserDefaultTest, AStoreFollowsTheWritableFolderToAnother) {
    TempFolder other;
    other.write("UserDefault.xml",
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n"
                "<entry type=\"integer\" key=\"coins\" value=\"40\"/>\n</settings>\n");
    UserDefault::destroyInstance();
    FileUtils::destroyInstance();
    FileUtils::getInstance()->setWritablePath(folder.path());
    store = UserDefault::getInstance();
    store->setIntegerForKey("coins", 5);
    // The 5 is still unflushed here. It belongs to the first folder and must not be carried over
    // the 40 of the second.
    FileUtils::getInstance()->setWritablePath(other.path());
    EXPECT_EQ(store->getIntegerForKey("coins"), 40);
    EXPECT_EQ(store->getFilePath(), other / "UserDefault.xml");
    // reopen names the first folder's file. The test never called flush, so the 5 was saved by the
    // move.
    EXPECT_EQ(reopen()->getIntegerForKey("coins"), 5) << "the first folder's file got the pending change";

    // A file chosen with setFilePath stays where it is.
    store->setIntegerForKey("coins", 6);
    FileUtils::getInstance()->setWritablePath(folder.path());
    EXPECT_EQ(store->getFilePath(), path);
    EXPECT_EQ(store->getIntegerForKey("coins"), 6);
    FileUtils::destroyInstance();
}

TEST_F(UserDefaultTest, TheObserverHearsEveryRealChangeOnce) {
    std::vector<std::string> heard;
    // A null value stands for a deletion, so the pointer is tested before it is used.
    UserDefault::setChangeObserver([&heard](const std::string& key, const Value* value) {
        heard.push_back(key + (value != nullptr ? "=" + value->asString() : " deleted"));
    });
    store->setIntegerForKey("key_level", 2);
    store->setIntegerForKey("key_level", 2);  // the same value: no change
    store->setBoolForKey("AllAudio", false);
    store->setStringForKey("ShareAndroid", "/album/share/1.jpg");
    store->deleteValueForKey("ShareAndroid");
    store->deleteValueForKey("ShareAndroid");  // nothing left to delete
    // The observer refers to the local `heard` and must be gone before that vector is. The change
    // to 3 below shows that nothing is heard afterwards.
    UserDefault::setChangeObserver(nullptr);
    store->setIntegerForKey("key_level", 3);
    EXPECT_EQ(heard, (std::vector<std::string>{"key_level=2", "AllAudio=false",
                                               "ShareAndroid=/album/share/1.jpg", "ShareAndroid deleted"}));
}

// ---- a flush killed at random moments ----

constexpr int ENTRIES = 400;
// 400 values with 160 bytes of padding come to 64000 bytes before keys and tags, so that a write
// lasts long enough for a kill to land inside it.
const std::string PADDING(160, '~');  // makes the file large (about 100 KB) for few entries

// Folds the version and then the entries, in index order, into one 64-bit number: each byte is
// XORed in and the result multiplied, with overflow wrapping as unsigned arithmetic does. A
// missing entry is mixed in as "absent", so a loss changes the sum too. Writer and reader both use
// this function, so any change to it applies to both sides.
uint64_t digestOf(UserDefault* store, int version) {
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const std::string& text) {
        for (unsigned char c : text) {
            hash = (hash ^ c) * 1099511628211ull;
        }
    };
    mix(std::to_string(version));
    for (int i = 0; i < ENTRIES; ++i) {
        mix(store->getStringForKey("entry " + std::to_string(i), "absent"));
    }
    return hash;
}

// The checksum comes last because digestOf reads the entries back through the store, so they must
// already hold the new version. A file with entries of two versions would then not match its own
// checksum.
void writeVersion(UserDefault* store, int version) {
    for (int i = 0; i < ENTRIES; ++i) {
        store->setStringForKey("entry " + std::to_string(i), "version " + std::to_string(version) +
                                                                 " of entry " + std::to_string(i) + PADDING);
    }
    store->setIntegerForKey("version", version);
    store->setStringForKey("checksum", std::to_string(digestOf(store, version)));
}

TEST_F(UserDefaultTest, AFlushKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    // One version takes `cycle` to write and flush in this build; kills land anywhere in the first two.
    writeVersion(store, 0);
    ASSERT_TRUE(store->flush());
    const auto started = std::chrono::steady_clock::now();
    writeVersion(store, 1);
    ASSERT_TRUE(store->flush());
    const auto cycle = std::chrono::steady_clock::now() - started;
    // Dropped before the fork, so that each child builds its own store and loads the file instead
    // of inheriting one already loaded.
    UserDefault::destroyInstance();

    // A fixed seed repeats the same random draws in each run, though the range they are scaled to
    // and the children's speed still vary.
    std::mt19937 chance(20240601u);
    // With a cycle of 3 ms, for example, the delays run from 0 to 6000 microseconds.
    std::uniform_int_distribution<long> delayMicros(
        0, 2 * std::chrono::duration_cast<std::chrono::microseconds>(cycle).count());
    int lastVersion = 1;
    int interruptedWrites = 0;
    for (int round = 0; round < 200; ++round) {
        // The child reports through this pipe once it has loaded the file, so the delay is
        // measured from the start of its writing and not spent on starting up.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            UserDefault* writer = UserDefault::getInstance();
            writer->setFilePath(path);
            // Goes on from the version on disk, so that versions rise from round to round and a
            // fall would show a lost file.
            int version = writer->getIntegerForKey("version") + 1;
            // Loaded: from now on the child only writes versions and flushes them.
            ssize_t told = ::write(ready[1], "r", 1);
            (void)told;
            // The loop has no way out: the child ends only by a signal. Were it to leave the test
            // body, it would run the fixture's clean-up and remove the folder the parent still
            // uses.
            for (;; ++version) {
                writeVersion(writer, version);
                writer->flush();
            }
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own write end, so a child that dies before reporting gives an
        // end of file and a result of 0, which fails here instead of waiting for ever.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        ::usleep(static_cast<useconds_t>(delayMicros(chance)));
        ::kill(child, SIGKILL);
        int status = 0;
        // Once the child is reaped it can write no more, so the folder is still while it is
        // examined.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto names = folder.names();
        // Counted before the reopen, because loading removes the temporary files. Each one found
        // is a flush that was cut short, and at least one in all the rounds is required at the
        // end.
        interruptedWrites +=
            static_cast<int>(std::count_if(names.begin(), names.end(), [](const std::string& n) {
                return n.find(".tmp-") != std::string::npos;
            }));

        // A damaged file would be set aside with a log line, so an empty capture shows that the
        // load found nothing wrong.
        LogCapture capture;
        UserDefault* reader = reopen();
        int version = reader->getIntegerForKey("version", -1);
        // An equal version is fine: the kill came before the first new flush was complete. A
        // missing file would answer -1 and fail.
        ASSERT_GE(version, lastVersion) << "round " << round;
        ASSERT_EQ(reader->getStringForKey("checksum"), std::to_string(digestOf(reader, version)))
            << "round " << round;
        ASSERT_TRUE(capture.lines().empty()) << capture.lines().front();
        lastVersion = version;
        // The next child must again fork from a process that holds no store.
        UserDefault::destroyInstance();
    }

    // The kills did land inside flushes, and loading cleared what they left behind.
    EXPECT_GT(interruptedWrites, 0);
    EXPECT_GT(lastVersion, 0);
    EXPECT_EQ(folder.names(), (std::vector<std::string>{"UserDefault.xml"}));
}

}  // namespace
}  // namespace engine
