// File-system helpers on a real temporary tree: directory creation, emptying a tree without following links,
// and the path texts.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "depends/znlibrary/utils/FileUtility.h"
#include "engine/testing/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// Drives FileUtility against real files, folders and links, and where a call changes the disk
// looks at the result through std::filesystem or stat. The fixture gives each TEST_F a fresh root;
// path() spells a place inside it and write() puts a one-byte file there. Tests that change
// process-wide state, such as the file mask or the descriptor limit, put it back themselves,
// because TearDown only deletes the tree. The plain TESTs at the end need no root.
class FileUtilityTest : public testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep test processes running side by side out of one
        // another's trees.
        root = fs::temp_directory_path() / ("utility-files-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that died before TearDown may have left a tree of the same name, since process ids
        // are reused.
        fs::remove_all(root);
        fs::create_directories(root);
    }
    void TearDown() override {
        std::error_code ignored;
        // This overload reports a failed deletion through the code instead of throwing out of
        // TearDown.
        fs::remove_all(root, ignored);
    }

    std::string path(const std::string& relative) const { return (root / relative).string(); }
    static void write(const std::string& file) { std::ofstream(file) << "x"; }

    // Folders of 200-character names nested `levels` deep under `base`, a file at the bottom: the full path
    // of the bottom is far longer than the system's path limit.
    static void makeDeepTree(const std::string& base, int levels) {
        fs::create_directories(base);
        // Each step works relative to an open folder, so no call is handed the long path. The
        // parent is closed once the child has been opened, which leaves one descriptor held at a
        // time.
        int fd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY);
        std::string name(200, 'n');
        for (int i = 0; i < levels && fd >= 0; ++i) {
            ::mkdirat(fd, name.c_str(), 0700);
            int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY);
            ::close(fd);
            fd = next;
        }
        // A failed open leaves -1, which ends the loop and is caught here. The assertion returns
        // from this helper, not from the test that called it.
        ASSERT_GE(fd, 0);
        int file = ::openat(fd, "leaf", O_WRONLY | O_CREAT, 0600);
        EXPECT_GE(file, 0);
        ::close(file);
        ::close(fd);
    }

    fs::path root;
};

TEST_F(FileUtilityTest, CreatesDirectoriesWithFullPermissionsWithoutTouchingTheMask) {
    // Under mask 022 a plain mkdir with 0777 gives 0755, so the mode check below can tell whether
    // the mask was overcome.
    mode_t previous = ::umask(022);
    std::string dir = path("album");
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));
    EXPECT_TRUE(FileUtility::createDirectory(dir.c_str()));  // already there
    struct stat info {};
    ASSERT_EQ(::stat(dir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0777u);
    EXPECT_EQ(::umask(previous), 022u);  // the process's mask is as it was

    write(path("plain"));
    EXPECT_FALSE(FileUtility::createDirectory(path("plain").c_str()));  // a file stands there
    {
        engine::testing::LogCapture log;
        EXPECT_FALSE(FileUtility::createDirectory(path("missing/parent").c_str()));
        EXPECT_TRUE(log.contains("FileUtility could not create the directory " + path("missing/parent")));
    }
    EXPECT_FALSE(FileUtility::createDirectory(""));
    EXPECT_FALSE(FileUtility::createDirectory(nullptr));
}

TEST_F(FileUtilityTest, CreatesTestsAndTellsFilesFromDirectoriesAndLinks) {
    std::string file = path("a.txt");
    write(file);
    EXPECT_TRUE(FileUtility::createFile(file));
    EXPECT_EQ(fs::file_size(file), 0u);  // truncated
    EXPECT_FALSE(FileUtility::createFile(""));
    // The missing parent folder is not made on the way.
    EXPECT_FALSE(FileUtility::createFile(path("missing/b.txt")));

    fs::create_directory(path("dir"));
    fs::create_directory_symlink(path("dir"), path("dirlink"));
    fs::create_symlink(file, path("filelink"));
    EXPECT_TRUE(FileUtility::isFileExist(file));
    EXPECT_FALSE(FileUtility::isFileExist(path("dir")));
    EXPECT_FALSE(FileUtility::isFileExist(path("nothing")));
    EXPECT_FALSE(FileUtility::isFileExist(""));
    EXPECT_TRUE(FileUtility::isFile(file));
    // The link itself is judged, not its target: filelink leads to a regular file and dirlink to a
    // real folder, yet both answer false.
    EXPECT_FALSE(FileUtility::isFile(path("filelink")));
    EXPECT_TRUE(FileUtility::isDir(path("dir").c_str()));
    EXPECT_FALSE(FileUtility::isDir(path("dirlink").c_str()));
    EXPECT_FALSE(FileUtility::isDir(nullptr));
}

TEST_F(FileUtilityTest, EmptiesATreeButNeverWhatItsLinksPointTo) {
    // root/tree/{f, sub/{g, deep/h}, link -> outside, filelink -> outside/keep}, root/outside/keep
    fs::create_directories(path("tree/sub/deep"));
    fs::create_directories(path("outside"));
    write(path("tree/f"));
    write(path("tree/sub/g"));
    write(path("tree/sub/deep/h"));
    write(path("outside/keep"));
    fs::create_directory_symlink(path("outside"), path("tree/link"));
    fs::create_symlink(path("outside/keep"), path("tree/filelink"));
    // 25 names of 200 characters with a slash each come to 5025 characters, beyond Linux's 4096,
    // so a walk that spelled out full paths would fail near the bottom.
    makeDeepTree(path("tree/deep"), 25);

    // The top folder itself stays; its content goes, and the two links go as entries of the tree.
    EXPECT_TRUE(FileUtility::removeDir(path("tree")));
    EXPECT_TRUE(fs::is_directory(path("tree")));
    EXPECT_TRUE(fs::is_empty(path("tree")));
    EXPECT_TRUE(fs::exists(path("outside/keep")));

    // A link given itself is not a directory: nothing happens.
    fs::create_directory_symlink(path("outside"), path("toplink"));
    EXPECT_TRUE(FileUtility::removeDir(path("toplink")));
    EXPECT_TRUE(fs::exists(path("outside/keep")));

    EXPECT_TRUE(FileUtility::removeDir(path("outside/keep")));  // a file is removed
    EXPECT_FALSE(fs::exists(path("outside/keep")));
    // A missing path counts as success, as there is nothing to remove.
    EXPECT_TRUE(FileUtility::removeDir(path("nothing")));
}

TEST_F(FileUtilityTest, ALinkSpelledWithATrailingSlashIsStillOnlyALink) {
    fs::create_directories(path("tree"));
    fs::create_directories(path("outside"));
    write(path("outside/keep"));
    fs::create_directory_symlink(path("outside"), path("tree/link"));
    // With a trailing slash or dot the system resolves the link to its folder, even for lstat, so
    // a test of the text as given would see a real directory and empty outside.
    for (const char* spelling : {"tree/link/", "tree/link//", "tree/link/.", "tree/link/./"}) {
        EXPECT_TRUE(FileUtility::removeDir(path(spelling))) << spelling;
        EXPECT_TRUE(fs::exists(path("outside/keep"))) << spelling;
    }
    // A real folder spelled the same way is emptied.
    write(path("outside/more"));
    EXPECT_TRUE(FileUtility::removeDir(path("outside/")));
    EXPECT_TRUE(fs::is_empty(path("outside")));
}

TEST_F(FileUtilityTest, AFolderLeftBehindForWantOfDescriptorsIsAFailure) {
    // 400 nested folders need more descriptors at once than a limit of 256 allows.
    constexpr int LEVELS = 400;
    // One-letter names keep the nested part at 800 characters, within the path limit, so that
    // descriptors are what runs out.
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < LEVELS && fd >= 0; ++i) {
        ::mkdirat(fd, "d", 0700);
        int next = ::openat(fd, "d", O_RDONLY | O_DIRECTORY);
        ::close(fd);
        fd = next;
    }
    ASSERT_GE(fd, 0);
    ::close(fd);
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    // Just the soft limit drops; the hard limit stays, which lets the process raise the soft one
    // again.
    low.rlim_cur = 256;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    // The result is kept and checked after the limit is back, since the checks and TearDown open
    // folders too.
    const bool removed = FileUtility::removeDir(root.string());
    ::setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_FALSE(removed);
    EXPECT_FALSE(fs::is_empty(root));
}

TEST_F(FileUtilityTest, UnreadableDirectoryIsAFailure) {
    fs::create_directory(path("locked"));
    fs::create_directory(path("locked/inner"));
    if (::geteuid() != 0) {
        ::chmod(path("locked").c_str(), 0);
        // Mode 0 keeps the owner from listing the folder. The mode has to come back before the
        // last check looks inside and TearDown deletes the tree.
        EXPECT_FALSE(FileUtility::removeDir(path("locked")));
        ::chmod(path("locked").c_str(), 0700);
    } else {
        // Permissions do not bind the superuser; the folder cannot be opened when no descriptor is left.
        const int lowestFree = ::open("/dev/null", O_RDONLY);
        // open returns the lowest unused number, so this shows where the next descriptor would
        // land.
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        struct rlimit saved {};
        ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
        struct rlimit none = saved;
        // The limit is one more than the highest number allowed: if the next free one is 3, a
        // limit of 3 makes the next open fail while 0 to 2 stay usable.
        none.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &none), 0);
        const bool removed = FileUtility::removeDir(path("locked"));
        ::setrlimit(RLIMIT_NOFILE, &saved);
        EXPECT_FALSE(removed);
    }
    EXPECT_TRUE(fs::exists(path("locked/inner")));
}

TEST(FileUtility, PathTexts) {
    // The text is cut at its last slash when that stands at index 2 or later: "ab/c" is cut at 2,
    // while "a/b" with its slash at 1 and "/a" at 0 come back whole, as does a text without one.
    const std::pair<const char*, const char*> directories[] = {
        {"a/b/c.png", "a/b"}, {"ab/c", "ab"}, {"a/b", "a/b"}, {"/a", "/a"}, {"", ""},
        {"abc", "abc"},       {"ab/", "ab"}};
    for (const auto& [path, directory] : directories) {
        EXPECT_EQ(FileUtility::getFileDirectory(path), directory) << path;
    }
    EXPECT_EQ(FileUtility::getFilePath("dir", "name"), "dir/name");
    EXPECT_EQ(FileUtility::getFilePath("dir/", "name"), "dir/name");
    // 5000 letters, one slash and one letter make 5002, so a long folder must not be cut to a
    // fixed buffer.
    EXPECT_EQ(FileUtility::getFilePath(std::string(5000, 'd').c_str(), "n").size(), 5002u);
}

TEST(FileUtility, JavaSideQuestionsAnswerNeutrallyWithoutIt) {
    EXPECT_EQ(FileUtility::getStoragePath(), "");
    EXPECT_EQ(FileUtility::getImgFileCount("content/makeup/icon"), 0);
}

}  // namespace
