// File utilities on real files in a temporary folder: resolution order, reads, listing, writes and plists.
#include "engine/platform/FileUtils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "PlatformFixtures.h"

namespace engine {
namespace {

using test::LogCapture;
using test::readFile;
using test::TempFolder;

// Runs FileUtils against real files. Each test gets a new singleton whose asset root is a fresh
// temporary folder, so search paths and a writable folder set by one test do not reach the next. A
// test writes its files into `assets`, acts through `files`, and judges by the returned values, by
// the log lines a LogCapture holds, and by reading the disk without FileUtils. The plist tests go
// through reading, writing and refusal, up to the depth and size limits FileUtils declares.
class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // An instance left by an earlier user would bring its own search paths and roots along, so
        // it is dropped before a new one is asked for.
        FileUtils::destroyInstance();
        files = FileUtils::getInstance();
        files->setAssetRoot(assets.path());
    }
    void TearDown() override { FileUtils::destroyInstance(); }

    // As a member it is destroyed only after TearDown has run, so the folder outlives the
    // FileUtils instance that points at it.
    TempFolder assets;
    // Not owned here: the singleton belongs to FileUtils, and the pointer is dead after
    // destroyInstance.
    FileUtils* files = nullptr;
};

TEST_F(FileUtilsTest, NamesResolveThroughSearchPathsInOrderThenTheAssetRoot) {
    TempFolder elsewhere;
    assets.write("content/both.png", "c");
    assets.write("res/both.png", "r");
    assets.write("res/only_res.png", "r");
    assets.write("root.png", "a");
    assets.write("content/root.png", "c");
    assets.write("res/assets_ld/x.png", "r");
    assets.write("assets_ld/x.png", "a");
    elsewhere.write("outside.png", "o");
    files->addSearchPath("content");
    files->addSearchPath("res/");
    files->addSearchPath(elsewhere.path());

    struct Case {
        std::string name;
        std::string expected;  // relative to the asset root, or absolute
    };
    // The search order is content/, res/, the outside folder, then the asset root. "both.png" is
    // in the first two, so content/ wins; "only_res.png" falls through to res/. "res/only_res.png"
    // lies under no search path and is found from the asset root itself. A full path comes back as
    // given.
    const std::vector<Case> cases = {
        {"both.png", assets / "content/both.png"},  {"only_res.png", assets / "res/only_res.png"},
        {"root.png", assets / "content/root.png"},  {"assets_ld/x.png", assets / "res/assets_ld/x.png"},
        {"outside.png", elsewhere / "outside.png"}, {"res/only_res.png", assets / "res/only_res.png"},
        {assets / "root.png", assets / "root.png"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(files->fullPathForFilename(c.name), c.expected) << c.name;
        EXPECT_TRUE(files->isFileExist(c.name)) << c.name;
    }

    // The flag asks for the front. "res" and the "res/" added earlier are the same entry once the
    // slash is added, so the path moves from second place to first and is not listed twice.
    files->addSearchPath("res", true);
    EXPECT_EQ(files->fullPathForFilename("both.png"), assets / "res/both.png");
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"res/", "content/", elsewhere.path() + "/"}));
    // A path is listed once; adding it again moves it where asked.
    files->addSearchPath("content/");
    EXPECT_EQ(files->getSearchPaths(),
              (std::vector<std::string>{"res/", elsewhere.path() + "/", "content/"}));
    // Both spellings become "content/", so a list set as a whole loses its duplicates too.
    files->setSearchPaths({"content", "content/"});
    EXPECT_EQ(files->getSearchPaths(), (std::vector<std::string>{"content/"}));
}

TEST_F(FileUtilsTest, AMissingNameAnswersEmptyAndLogsButExistenceTestsStayQuiet) {
    assets.write("folder/inside.txt", "x");
    LogCapture capture;
    EXPECT_FALSE(files->isFileExist("nothing.png"));
    EXPECT_FALSE(files->isFileExist("folder"));  // a folder is not a file
    EXPECT_TRUE(files->isDirectoryExist("folder"));
    EXPECT_FALSE(files->isDirectoryExist("folder/inside.txt"));
    // Existence tests serve as probes, where a missing file is an ordinary answer, so none of the
    // four calls above may log. The lookups below do log their failures.
    EXPECT_TRUE(capture.lines().empty());

    EXPECT_EQ(files->fullPathForFilename("nothing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(assets / "nothing.png"), "");
    EXPECT_EQ(files->fullPathForFilename(""), "");
    EXPECT_TRUE(files->getDataFromFile("nothing.png").isNull());
    EXPECT_EQ(files->getFileSize("nothing.png"), -1);
    EXPECT_TRUE(capture.contains("\"nothing.png\""));
    // Five calls failed above, but only a lower bound is asked for, so the exact number of lines
    // each one writes stays open.
    EXPECT_GE(capture.lines().size(), 4u);
}

TEST_F(FileUtilsTest, WholeFileReadsKeepEveryByte) {
    // The length is given because the literal holds NUL bytes; without it the string would end
    // after "a". The eight bytes also cover a line ending and a byte above 127, which a text-mode
    // or C-string read would damage.
    const std::string bytes("a\0b\r\n\xff\x00z", 8);
    assets.write("bin.dat", bytes);
    assets.write("empty.dat", "");
    Data data = files->getDataFromFile("bin.dat");
    ASSERT_EQ(data.getSize(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data.getBytes()), data.getSize()), bytes);
    EXPECT_EQ(files->getStringFromFile("bin.dat"), bytes);
    EXPECT_EQ(files->getFileSize("bin.dat"), 8);
    // An empty file gives null data, just as a missing one does. Only getFileSize tells them
    // apart: 0 here, -1 for a missing file.
    EXPECT_TRUE(files->getDataFromFile("empty.dat").isNull());
    EXPECT_EQ(files->getFileSize("empty.dat"), 0);
}

TEST_F(FileUtilsTest, ListingGivesSortedFullPathsWithFoldersMarked) {
    assets.write("icons/b.png", "");
    assets.write("icons/a.png", "");
    assets.write("icons/.hidden", "");
    assets.write("icons/sub/c.png", "");
    assets.write("icons/sub/deeper/d.png", "");
    // No content/ folder exists in this test, so looking up "icons" has to pass over that search
    // path and reach the asset root.
    files->addSearchPath("content/");
    const std::string base = assets / "icons/";

    // The order is by character code, which puts the dot of ".hidden" before the letters. The
    // closing slash is the only mark of a folder, and callers can test for it.
    EXPECT_EQ(files->listFiles("icons"),
              (std::vector<std::string>{base + ".hidden", base + "a.png", base + "b.png", base + "sub/"}));
    // A folder's own entry is a prefix of everything inside it, so in sorted order it comes
    // directly before its content.
    EXPECT_EQ(
        files->listFilesRecursively("icons/"),
        (std::vector<std::string>{base + ".hidden", base + "a.png", base + "b.png", base + "sub/",
                                  base + "sub/c.png", base + "sub/deeper/", base + "sub/deeper/d.png"}));
    // The count is narrower than the listing: of the four entries, ".hidden" and "sub/" are left
    // out, leaving a.png and b.png. In icons/sub only c.png counts, not "deeper/".
    EXPECT_EQ(files->getFileCount("icons"), 2);
    EXPECT_EQ(files->getFileCount("icons/sub"), 1);

    LogCapture capture;
    EXPECT_TRUE(files->listFiles("no_such_folder").empty());
    EXPECT_EQ(files->getFileCount("no_such_folder"), 0);
    EXPECT_TRUE(capture.contains("no_such_folder"));
}

TEST_F(FileUtilsTest, ARecursiveListingDoesNotFollowALinkBackUp) {
    assets.write("loop/file.txt", "");
    // The link leads to the asset root, which holds "loop" again. A walk that followed it would go
    // through loop/up/loop/up and on, so the link is listed like a folder but not entered.
    ASSERT_EQ(::symlink(assets.path().c_str(), (assets / "loop/up").c_str()), 0);
    auto listed = files->listFilesRecursively("loop");
    EXPECT_EQ(listed, (std::vector<std::string>{assets / "loop/file.txt", assets / "loop/up/"}));
}

TEST_F(FileUtilsTest, RemovingFoldersNeverFollowsALinkHoweverThePathIsSpelled) {
    assets.write("outside/keep.txt", "kept");
    assets.write("tree/real/file.txt", "");
    ASSERT_EQ(::symlink((assets / "outside").c_str(), (assets / "tree/link").c_str()), 0);
    // With a closing slash or "/." the system resolves a link to the folder behind it, so a plain
    // check on such a path would see a real folder. Every spelling has to be recognised as the
    // link itself, or outside/keep.txt would be deleted through it.
    for (const char* spelling : {"tree/link", "tree/link/", "tree/link//", "tree/link/.", "tree/link/./"}) {
        LogCapture capture;
        EXPECT_FALSE(files->removeDirectory(assets / spelling)) << spelling;
        EXPECT_TRUE(capture.contains("it is not a folder")) << spelling;
        EXPECT_EQ(readFile(assets / "outside/keep.txt"), "kept") << spelling;
    }
    // List, then remove every folder listed: the link is listed as a folder, and stays out of reach.
    LogCapture capture;
    for (const std::string& entry : files->listFiles(assets / "tree")) {
        if (entry.back() == '/') {
            files->removeDirectory(entry);
        }
    }
    // The folder "real" still held a file, so removeDirectory takes a folder together with its
    // content.
    EXPECT_FALSE(std::filesystem::exists(assets / "tree/real"));
    EXPECT_EQ(readFile(assets / "outside/keep.txt"), "kept");
}

TEST_F(FileUtilsTest, NamesWhoseParentPartsLeaveTheirRootAreRefused) {
    // <temp>/root is the asset root, <temp>/writable the writable folder; <temp>/outside.png lies in neither.
    assets.write("root/res/inside.png", "in");
    assets.write("writable/saved.png", "saved");
    assets.write("outside.png", "out");
    // Creates the folder "other", so that "other/.." in the last case goes through a folder that
    // exists.
    assets.write("other/x", "");
    files->setAssetRoot(assets / "root");
    files->setWritablePath(assets / "writable");
    // The getters return the folders with a closing slash, which the names put together below rely
    // on.
    const std::string root = files->getAssetRoot();
    const std::string writable = files->getWritablePath();
    struct Case {
        const char* what;
        std::string name;
        bool found;
    };
    // What counts is where the parent parts lead, not that they are there. "res/../../outside.png"
    // goes one folder down and two up, ending above its start, while "res/../res/inside.png" never
    // climbs past it. The last case begins under neither root, so there is no root for it to
    // leave.
    const std::vector<Case> cases = {
        {"a relative name that climbs above its start", "../outside.png", false},
        {"a relative name that climbs back out of its folder", "res/../../outside.png", false},
        {"a full path that leaves the asset root", root + "../outside.png", false},
        {"a full path that leaves the writable folder", writable + "sub/../../outside.png", false},
        {"a relative name that stays inside", "res/../res/inside.png", true},
        {"a full path that stays inside", root + "res/../res/inside.png", true},
        {"a full path under none of the roots", assets / "other/../outside.png", true},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        EXPECT_EQ(files->isFileExist(c.name), c.found) << c.what;
        EXPECT_EQ(files->getDataFromFile(c.name).isNull(), !c.found) << c.what;
        // The message is checked both ways: a refusal has to give this reason, and an accepted
        // name must not cause it.
        EXPECT_EQ(capture.contains("lead out of"), !c.found) << c.what;
    }
    LogCapture capture;
    // Writing and removing keep the same rule as lookups. The results are checked on the disk
    // directly, since `files` would refuse these names as well.
    EXPECT_FALSE(files->writeStringToFile("x", writable + "../escaped.png"));
    EXPECT_FALSE(files->removeFile(writable + "../outside.png"));
    EXPECT_TRUE(capture.contains("lead out of"));
    EXPECT_FALSE(std::filesystem::exists(assets / "escaped.png"));
    EXPECT_EQ(readFile(assets / "outside.png"), "out");
}

// The system would take a name with a NUL inside for the part before it ("page.png\0<anything>" finding
// page.png), while the name's owner keys it by the whole text: every lookup and every write refuses one.
TEST_F(FileUtilsTest, NamesHoldingANulAreRefusedByEveryLookupAndWrite) {
    assets.write("res/page.png", "picture");
    assets.write("writable/kept.png", "kept");
    files->setWritablePath(assets / "writable");
    // Built by count, because a string made from the literal "\0" would be empty and the names
    // below would hold no NUL at all.
    const std::string nul(1, '\0');
    const std::string writable = files->getWritablePath();
    LogCapture capture;
    // The NUL stands at the end, in the middle, at the very start and inside a full path. Cut at
    // the NUL, three of the four would name the existing page.png, so a lookup that let the system
    // shorten them would succeed.
    for (const std::string& name : {"res/page.png" + nul, "res/page.png" + nul + "x", nul + "res/page.png",
                                    files->getAssetRoot() + "res/page.png" + nul + "x"}) {
        EXPECT_FALSE(files->isFileExist(name));
        EXPECT_EQ(files->fullPathForFilename(name), "");
        EXPECT_TRUE(files->getDataFromFile(name).isNull());
        EXPECT_EQ(files->getFileSize(name), -1);
    }
    EXPECT_FALSE(files->isDirectoryExist("res" + nul + "x"));
    EXPECT_TRUE(files->listFiles("res" + nul + "x").empty());
    EXPECT_FALSE(files->writeStringToFile("new", writable + "new.png" + nul + ".txt"));
    // This static function is called without the instance, so it has to make the check on its own.
    EXPECT_FALSE(FileUtils::writeBytesAtomically("new", 3, writable + "new.png" + nul));
    EXPECT_FALSE(files->createDirectory(writable + "sub" + nul + "x"));
    EXPECT_FALSE(files->removeFile(writable + "kept.png" + nul + "x"));
    // Cut at the NUL, this name would be the writable folder itself, and removing it would take
    // everything saved there. The check on kept.png at the end would show that.
    EXPECT_FALSE(files->removeDirectory(writable + nul));
    EXPECT_FALSE(files->renameFile(writable + "kept.png" + nul, writable + "moved.png"));
    // The log shows the NUL as a backslash and a zero, so the rest of the name stays readable and
    // the line is not cut short.
    EXPECT_TRUE(capture.contains("refusing the name \"res/page.png\\0x\": it holds a NUL byte"));
    EXPECT_FALSE(std::filesystem::exists(writable + "new.png"));
    EXPECT_FALSE(std::filesystem::exists(writable + "sub"));
    EXPECT_FALSE(std::filesystem::exists(writable + "moved.png"));
    EXPECT_EQ(readFile(writable + "kept.png"), "kept");
}

TEST(FileUtilsFolderOf, TheFolderPartKeepsItsSlashAndABareNameHasNone) {
    // The result is everything up to and including the last slash, taken from the text alone:
    // "a/b/c.png" gives "a/b/", and a name without a slash gives an empty text. Joining folder and
    // bare name therefore gives the path back. No file is touched, so the fixture is not needed.
    const std::pair<const char*, const char*> cases[] = {
        {"a/b/c.png", "a/b/"}, {"/c.png", "/"}, {"c.png", ""}, {"", ""}, {"a/b/", "a/b/"}, {"/", "/"},
    };
    for (const auto& [path, folder] : cases) {
        EXPECT_EQ(FileUtils::getFolderOf(path), folder) << path;
    }
}

TEST_F(FileUtilsTest, WritableFolderOperations) {
    TempFolder writable;
    files->setWritablePath(writable.path());
    const std::string root = files->getWritablePath();
    EXPECT_EQ(root, writable.path() + "/");

    EXPECT_TRUE(files->createDirectory(root + "a/b/c"));
    // An existing folder counts as success, so callers can create their folder before each write
    // without testing for it.
    EXPECT_TRUE(files->createDirectory(root + "a/b/c"));  // already there
    EXPECT_TRUE(files->writeStringToFile("first", root + "a/b/c/note.txt"));
    EXPECT_TRUE(files->writeStringToFile("second", root + "a/b/c/note.txt"));
    EXPECT_EQ(readFile(root + "a/b/c/note.txt"), "second");
    Data data;
    const uint8_t raw[] = {0, 1, 2};
    data.copy(raw, sizeof raw);
    EXPECT_TRUE(files->writeDataToFile(data, root + "a/raw.bin"));
    EXPECT_EQ(files->getDataFromFile(root + "a/raw.bin"), data);
    // Atomic writes leave nothing beside the file.
    EXPECT_EQ(writable.names(), (std::vector<std::string>{"a"}));
    // The note was written twice, so a single entry here also shows that no temporary file stayed
    // behind in its own folder.
    EXPECT_EQ(files->listFiles(root + "a/b/c"), (std::vector<std::string>{root + "a/b/c/note.txt"}));

    EXPECT_TRUE(files->renameFile(root + "a/raw.bin", root + "a/moved.bin"));
    EXPECT_TRUE(files->isFileExist(root + "a/moved.bin"));
    EXPECT_FALSE(files->isFileExist(root + "a/raw.bin"));

    // Each of the nine calls below fails for its own reason and logs exactly one line, which the
    // count at the end relies on. A call added here has to raise that count.
    LogCapture capture;
    EXPECT_FALSE(files->removeFile(root + "a/b"));  // a folder
    EXPECT_FALSE(files->removeFile(root + "a/none"));
    EXPECT_FALSE(files->removeDirectory(root + "a/moved.bin"));
    // An empty path and two spellings of the file system's root are turned down before anything is
    // removed.
    EXPECT_FALSE(files->removeDirectory(""));
    EXPECT_FALSE(files->removeDirectory("/"));
    EXPECT_FALSE(files->removeDirectory("//."));
    // A parent in this path is a file, so no folder can be made below it.
    EXPECT_FALSE(files->createDirectory(root + "a/moved.bin/sub"));
    // Writing does not create missing parent folders; createDirectory has to come first.
    EXPECT_FALSE(files->writeStringToFile("x", root + "missing/folder/f.txt"));
    EXPECT_FALSE(files->renameFile(root + "none", root + "other"));
    EXPECT_EQ(capture.lines().size(), 9u);

    EXPECT_TRUE(files->removeFile(root + "a/moved.bin"));
    // The folder still holds b/c/note.txt, so the whole tree goes in one call.
    EXPECT_TRUE(files->removeDirectory(root + "a"));
    EXPECT_FALSE(files->isDirectoryExist(root + "a"));
}

// ---- plists ----

const char* ALL_KINDS = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
    <!-- a comment is ignored -->
    <key>text</key><string> padded &amp; escaped &lt;ok&gt; </string>
    <key>empty</key><string/>
    <key>int</key><integer> -42 </integer>
    <key>big</key><integer>4294967296</integer>
    <key>real</key><real>0.25</real>
    <key>exp</key><real>-1.5e3</real>
    <key>yes</key><true/>
    <key>no</key><false/>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>blob</key><data>
        AAEC
        AwQ=
    </data>
    <key>list</key><array><string>a</string><integer>1</integer><array/><dict/></array>
    <key>nested</key><dict><key>inner</key><dict><key>deep</key><string>yes</string></dict></dict>
    <key>dup</key><string>first</string>
    <key>dup</key><string>second</string>
</dict>
</plist>
)";

TEST_F(FileUtilsTest, APlistDictionaryReadsEveryKind) {
    assets.write("all.plist", ALL_KINDS);
    ValueMap map = files->getValueMapFromFile("all.plist");
    // The top level has fourteen keys, but "dup" stands there twice and counts once. The size is
    // checked first because map[...] below would add an entry for a key that is absent.
    EXPECT_EQ(map.size(), 13u);
    EXPECT_EQ(map["text"], Value(" padded & escaped <ok> "));
    EXPECT_EQ(map["empty"], Value(""));
    // White space around a number is dropped, whereas the text value above keeps its outer spaces.
    EXPECT_EQ(map["int"], Value(-42));
    // 4294967296 is 2 to the 32nd and does not fit a 32-bit int, so the value arrives as a double
    // instead of wrapping or being refused.
    EXPECT_EQ(map["big"], Value(4294967296.0));
    EXPECT_EQ(map["real"], Value(0.25));
    EXPECT_EQ(map["exp"], Value(-1500.0));
    EXPECT_EQ(map["yes"], Value(true));
    EXPECT_EQ(map["no"], Value(false));
    EXPECT_EQ(map["when"], Value("2024-01-02T03:04:05Z"));
    // The data element stays base64 text. Only the line breaks and indents inside it are removed,
    // joining "AAEC" and "AwQ=".
    EXPECT_EQ(map["blob"], Value("AAECAwQ="));
    const ValueVector& list = map["list"].asValueVector();
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0], Value("a"));
    EXPECT_EQ(list[1], Value(1));
    EXPECT_EQ(list[2].getType(), Value::Type::VECTOR);
    EXPECT_EQ(list[3].getType(), Value::Type::MAP);
    EXPECT_EQ(map["nested"].asValueMap().at("inner").asValueMap().at("deep"), Value("yes"));
    EXPECT_EQ(map["dup"], Value("second"));  // a repeated key: the later value wins

    std::string bytes = readFile(assets / "all.plist");
    EXPECT_EQ(files->getValueMapFromData(bytes.data(), bytes.size()), map);
}

TEST_F(FileUtilsTest, WrittenPlistsReadBackEqual) {
    TempFolder out;
    ValueMap inner;
    // A third has no finite decimal form, so it reads back equal only if enough digits are
    // written.
    inner["x"] = Value(1.0 / 3.0);
    inner["quotes"] = Value("\"'");
    ValueMap map;
    // These texts hold what XML tends to alter: outer spaces, markup characters and "]]>". XML
    // also folds a raw carriage return and line feed into a line feed on reading, so the fourth
    // text shows whether the carriage return is kept.
    map["texts"] =
        Value(ValueVector{Value(""), Value("  spaced  "), Value("a&b<c>d"), Value("line\r\nbreak\ttab"),
                          Value("\xe5\x85\xac\xe4\xb8\xbb"), Value("]]>")});
    // The two ends of the int range, where a lost sign or a slip into another number type would
    // show.
    map["ints"] = Value(ValueVector{Value(INT_MIN), Value(INT_MAX), Value(0)});
    map["doubles"] = Value(ValueVector{Value(0.1), Value(-1e-300), Value(1e300)});
    map["bools"] = Value(ValueVector{Value(true), Value(false)});
    map["inner"] = Value(inner);
    // An empty dictionary has to come back as a dictionary, not as an empty text or a missing key.
    map["empty"] = Value(ValueMap{});
    map["key with <odd> & chars"] = Value("v");

    ASSERT_TRUE(files->writeValueMapToFile(map, out / "map.plist"));
    EXPECT_EQ(files->getValueMapFromFile(out / "map.plist"), map);

    ValueVector strings{Value("nail/a.png"), Value("nail/b.png")};
    ASSERT_TRUE(files->writeValueVectorToFile(strings, out / "list.plist"));
    EXPECT_EQ(files->getValueVectorFromFile(out / "list.plist"), strings);

    // Floats come back as the same number (as a double), and not-a-number survives.
    ASSERT_TRUE(files->writeValueVectorToFile({Value(0.1f), Value(std::nan(""))}, out / "f.plist"));
    ValueVector floats = files->getValueVectorFromFile(out / "f.plist");
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats[0].asFloat(), 0.1f);
    EXPECT_TRUE(std::isnan(floats[1].asDouble()));
}

TEST_F(FileUtilsTest, TextsAndKeysOfWhiteSpaceAloneReadBackAsWritten) {
    TempFolder out;
    ValueMap map;
    // Trimming or collapsing would make several of these keys equal, such as one space and three.
    // The vertical tab and form feed are not legal characters in XML 1.0, even as character
    // references, yet they have to survive too.
    for (const char* text : {"", " ", "   ", "\t", "\n", "\r", "\v", "\f", " \t\r\n\v\f "}) {
        map[text] = Value(std::string(text) + std::string(text));  // each key once, so a collision shows
    }
    ASSERT_TRUE(files->writeValueMapToFile(map, out / "spaces.plist"));
    EXPECT_EQ(files->getValueMapFromFile(out / "spaces.plist"), map);
}

TEST_F(FileUtilsTest, ATextOrKeyHoldingNulIsRefusedAndTheOldFileStays) {
    TempFolder out;
    const ValueMap old{{"kept", Value("yes")}};
    ASSERT_TRUE(files->writeValueMapToFile(old, out / "settings.plist"));
    const std::string nul("a\0b", 3);
    // Both maps also change "kept" to "no", so a file that was replaced, even in part, would
    // differ from `old`.
    const ValueMap withNulText{{"kept", Value("no")}, {"bad", Value(nul)}};
    const ValueMap withNulKey{{"kept", Value("no")}, {nul, Value("v")}};
    for (const ValueMap& map : {withNulText, withNulKey}) {
        LogCapture capture;
        EXPECT_FALSE(files->writeValueMapToFile(map, out / "settings.plist"));
        EXPECT_TRUE(capture.contains("holds a NUL character"));
        EXPECT_EQ(files->getValueMapFromFile(out / "settings.plist"), old);
    }
    EXPECT_EQ(out.names(), std::vector<std::string>{"settings.plist"}) << "no temporary file is left";
}

// `depth` arrays, each inside the one before.
std::string nestedArrays(int depth) {
    std::string open;
    std::string close;
    // A depth of 2 gives "<array><array></array></array>", and 0 gives an empty text.
    for (int i = 0; i < depth; ++i) {
        open += "<array>";
        close += "</array>";
    }
    return open + close;
}

TEST_F(FileUtilsTest, BrokenPlistsAreRefusedWithALogLine) {
    // The text ends in "</dict></plist>". The truncated case drops nine characters: the eight of
    // "</plist>" and the bracket before it, which leaves the tag "</dict" open.
    const std::string good = "<plist><dict><key>a</key><string>b</string></dict></plist>";
    struct Case {
        const char* what;
        std::string bytes;
    };
    // Most cases break the XML or the plist rules. The lone array is a proper plist and fails only
    // because a dictionary is asked for. In "nested too deep" the dictionary takes level 1, so 64
    // arrays inside it reach level 65. The 100000 arrays would overrun the stack of a reader that
    // went down level by level without a limit.
    const std::vector<Case> cases = {
        {"empty", ""},
        {"not XML", "this is not a plist"},
        {"truncated", good.substr(0, good.size() - 9)},
        {"wrong root", "<dict><key>a</key><string>b</string></dict>"},
        {"two values", "<plist><dict/><dict/></plist>"},
        {"no value", "<plist></plist>"},
        {"key without value", "<plist><dict><key>a</key></dict></plist>"},
        {"value without key", "<plist><dict><string>a</string></dict></plist>"},
        {"unknown element", "<plist><dict><key>a</key><float>1</float></dict></plist>"},
        {"element in text", "<plist><dict><key>a</key><string>x<b/></string></dict></plist>"},
        {"bad integer", "<plist><dict><key>a</key><integer>12x</integer></dict></plist>"},
        {"empty integer", "<plist><dict><key>a</key><integer/></dict></plist>"},
        {"integer overflow",
         "<plist><dict><key>a</key><integer>99999999999999999999</integer></dict></plist>"},
        {"bad real", "<plist><dict><key>a</key><real>abc</real></dict></plist>"},
        {"text in true", "<plist><dict><key>a</key><true>no</true></dict></plist>"},
        {"an array, not a dictionary", "<plist><array/></plist>"},
        {"nested too deep",
         "<plist><dict><key>a</key>" + nestedArrays(FileUtils::maxPlistDepth) + "</dict></plist>"},
        {"nested very deep", "<plist>" + nestedArrays(100000) + "</plist>"},
    };
    for (const Case& c : cases) {
        LogCapture capture;
        std::string path = assets.write("broken.plist", c.bytes);
        EXPECT_TRUE(files->getValueMapFromFile("broken.plist").empty()) << c.what;
        EXPECT_TRUE(files->getValueMapFromData(c.bytes.data(), c.bytes.size()).empty()) << c.what;
        // One line comes from the file read and one from the memory read, so neither way fails
        // silently or reports twice.
        EXPECT_EQ(capture.lines().size(), 2u) << c.what;
        if (std::string(c.what) == "nested too deep") {
            EXPECT_TRUE(capture.contains("nested deeper than 64 levels"));
        }
    }
    // The depth limit itself is allowed: the root value sits at level 1.
    std::string deepest = "<plist>" + nestedArrays(FileUtils::maxPlistDepth) + "</plist>";
    // The result is the outermost array, whose single item holds the 63 arrays left.
    EXPECT_EQ(files->getValueVectorFromData(deepest.data(), deepest.size()).size(), 1u);
}

TEST_F(FileUtilsTest, AnEnormousPlistIsRefusedBeforeItIsRead) {
    std::string path = assets / "huge.plist";
    // The file is made with system calls so that its size can be set without first building that
    // many bytes in memory.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // One byte past the limit is the smallest size that must be refused.
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(FileUtils::maxPlistBytes) + 1), 0);  // sparse: costs no disk
    ::close(fd);
    LogCapture capture;
    EXPECT_TRUE(files->getValueMapFromFile("huge.plist").empty());
    EXPECT_TRUE(files->getValueVectorFromFile("huge.plist").empty());
    EXPECT_TRUE(capture.contains("larger than"));
}

TEST_F(FileUtilsTest, AValueTooDeepToReadBackIsNotWritten) {
    TempFolder out;
    // The empty array is level 1 and each turn of the loop wraps it once more, so 64 turns give 65
    // levels, one more than the reader accepts.
    Value value{ValueVector{}};
    for (int i = 0; i < FileUtils::maxPlistDepth; ++i) {
        value = Value(ValueVector{value});
    }
    LogCapture capture;
    EXPECT_FALSE(files->writeValueVectorToFile(value.asValueVector(), out / "deep.plist"));
    EXPECT_FALSE(files->isFileExist(out / "deep.plist"));
    // The one line belongs to the refused write, since the existence test after it logs nothing.
    EXPECT_EQ(capture.lines().size(), 1u);
}

}  // namespace
}  // namespace engine
