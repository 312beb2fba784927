// The host as its users run it: a real process that starts its JVM, loads the game library through our
// Java activity and plays a script. A fast run with a seed repeats exactly; an expectation that does not hold
// fails the run and names its line; a bad script is refused before anything starts.
#include <elf.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifndef HOST_PROGRAM
#error "HOST_PROGRAM must name the host executable"
#endif

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class HostTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static int count = 0;
        folder = fs::temp_directory_path() /
                 ("host-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count));
        fs::create_directories(folder);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder, ignored);
    }

    // Runs the host on `script` with the output in `out` (under the test's folder); answers its exit status.
    // `environment` goes before the command ("TZ=Pacific/Kiritimati").
    int play(const std::string& script, const std::string& out, const std::string& extra = "--fast --seed 5",
             const std::string& environment = "") {
        fs::path scriptFile = folder / "script.txt";
        std::ofstream(scriptFile, std::ios::binary) << script;
        std::string command = environment + " '" + HOST_PROGRAM + "' --assets '" + TEST_ASSET_ROOT +
                              "' --script '" + scriptFile.string() + "' --out '" + (folder / out).string() +
                              "' " + extra + " > '" + (folder / (out + ".stdout")).string() + "' 2> '" +
                              (folder / (out + ".stderr")).string() + "'";
        int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::string errors(const std::string& out) const { return readFile(folder / (out + ".stderr")); }
    std::string transcript(const std::string& out) const { return readFile(folder / out / "transcript.txt"); }
    // A script beside the played one, for it to include.
    void writeScript(const std::string& name, const std::string& text) const {
        fs::create_directories((folder / name).parent_path());
        std::ofstream(folder / name, std::ios::binary) << text;
    }

    fs::path folder;
};

const char* const SCRIPT =
    "# two shots of the splash\n"
    "at 0.5 shot one.png\n"
    "at 1 tap 320 480\n"
    "at 1.2 drag 100 100 300 300 0.3\n"
    "at 1.3 drag 100 100 200 300 300 100 0.1   # through a point on the way\n"
    "at 1.5 back\n"
    "at 2 shot two.png   # the logo has faded in\n"
    "at 2 expect scene DefaultScene\n";

TEST_F(HostTest, AFastRunWithASeedIsTheSameEveryTime) {
    ASSERT_EQ(play(SCRIPT, "first"), 0) << errors("first");
    ASSERT_EQ(play(SCRIPT, "second"), 0) << errors("second");
    std::string transcript = readFile(folder / "first" / "transcript.txt");
    EXPECT_EQ(transcript, readFile(folder / "second" / "transcript.txt"));
    EXPECT_NE(transcript.find("    0.00 scene DefaultScene\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("    1.20 step drag 100 100 300 300 0.3\n"), std::string::npos) << transcript;
    EXPECT_NE(transcript.find("    1.30 step drag 100 100 200 300 300 100 0.1\n"), std::string::npos)
        << transcript;
    EXPECT_NE(transcript.find("    3.00 end stars 0 level 1\n"), std::string::npos) << transcript;
    for (const char* shot : {"one.png", "two.png"}) {
        std::string picture = readFile(folder / "first" / shot);
        EXPECT_FALSE(picture.empty()) << shot;
        EXPECT_EQ(picture, readFile(folder / "second" / shot)) << shot;
    }
    EXPECT_NE(readFile(folder / "first" / "one.png"), readFile(folder / "first" / "two.png"));
}

TEST_F(HostTest, AnExpectationThatDoesNotHoldFailsTheRunWithItsLine) {
    EXPECT_EQ(play("at 0.5 shot one.png\nat 1 expect scene MapScene\nat 1.5 shot two.png\n", "run"), 1);
    EXPECT_NE(
        errors("run").find("script.txt line 2: at 1.00 s the running scene is DefaultScene, not MapScene."),
        std::string::npos)
        << errors("run");
    std::string transcript = readFile(folder / "run" / "transcript.txt");
    EXPECT_NE(transcript.find(
                  "    1.00 FAILED expect scene MapScene: the running scene is DefaultScene, not MapScene\n"),
              std::string::npos)
        << transcript;
    EXPECT_TRUE(fs::exists(folder / "run" / "one.png"));
    EXPECT_FALSE(fs::exists(folder / "run" / "two.png")) << "the run stops at the failure";
}

TEST_F(HostTest, AStarExpectationHoldsOnTheWalletsTotalAndNamesItWhenItFails) {
    EXPECT_EQ(play("at 0.5 expect stars 0\nat 1 expect stars 3\n", "run"), 1);
    EXPECT_NE(errors("run").find("script.txt line 2: at 1.00 s the wallet holds 0 stars, not 3."),
              std::string::npos)
        << errors("run");
    std::string transcript = readFile(folder / "run" / "transcript.txt");
    EXPECT_NE(transcript.find("    0.50 step expect stars 0\n"), std::string::npos) << transcript;
}

// Steps run in the order written: "after" counts from the step above, an included script's steps run in its
// place with its "at" times from the include, and a wait holds the steps below it until its scene runs (the
// splash hands over to the title 2.75 s after the launch).
TEST_F(HostTest, RelativeTimesIncludedScriptsAndWaitsRunInTheOrderWritten) {
    writeScript("parts/title.txt",
                "after 0 expect scene DefaultScene   # the include's own time\n"
                "after 0.5 wait scene HomeScene 5\n"
                "after 0.5 shot title.png\n"
                "at 2.25 tap 320 480                 # from the include\n");
    ASSERT_EQ(play("at 0.5 shot one.png\nafter 0.5 include parts/title.txt\nafter 0.25 back\n", "run"), 0)
        << errors("run");
    std::string lines = transcript("run");
    for (const char* line :
         {"    0.50 step shot one.png\n", "    1.00 step expect scene DefaultScene\n",
          "    1.50 step wait scene HomeScene 5\n", "    3.25 step shot title.png\n",
          "    3.25 step tap 320 480\n", "    3.50 step back\n", "    4.50 end stars 0 level 1\n"}) {
        EXPECT_NE(lines.find(line), std::string::npos) << line << lines;
    }
    EXPECT_EQ(lines.find("include"), std::string::npos) << "an include is no step of the game";
    EXPECT_TRUE(fs::exists(folder / "run" / "title.png"));
}

// The pictures a run wrote, by file name.
std::vector<std::string> pictures(const fs::path& out) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(out)) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().filename().string());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

// A PNG file's width and height, from its header.
std::pair<int, int> pictureSize(const std::string& png) {
    if (png.size() < 24) {
        return {0, 0};
    }
    auto word = [&png](size_t at) {
        return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
               (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
    };
    return {static_cast<int>(word(16)), static_cast<int>(word(20))};
}

// The title, the story skipped, the map's first popups answered; the make-up's eye shadow painted over an
// eye; the nail salon's second shape, which renders every nail anew. Shots at a fixed time, in the frame a
// wait ends (after it, and at the start of a script included there) and some time after steps.
const char* const PAINT_AND_NAIL =
    "at 1 shot splash.png\n"
    "after 0 wait scene HomeScene 5\n"
    "after 1 tap 320 610\n"
    "after 1 tap 554 48\n"
    "after 0 wait scene MapScene 5\n"
    "after 2 tap 554 48\n"
    "after 1.5 tap 320 710\n"
    "after 2.5 tap 528 246\n"
    "after 2 tap 80 885\n"
    "after 1 tap 170 200\n"
    "after 0 wait scene MakeUpScene 8\n"
    "after 0 shot makeup-entered.png\n"
    "after 3.5 tap 570 890\n"
    "after 0.5 tap 570 890\n"
    "after 0.6 drag 480 775 392 322 0.8\n"
    "after 1.3 drag 160 775 268 338 0.8\n"
    "after 1.3 shot makeup-stroke.png\n"
    "after 0.5 back\n"
    "after 0 wait scene MapScene 8\n"
    "after 1 drag 420 250 320 650 0.8\n"
    "after 3 tap 130 400\n"
    "after 0 wait scene NailScene 8\n"
    "after 0 include nail-entered.txt\n"
    "after 1.5 tap 480 785\n"
    "after 1 tap 575 290\n"
    "after 1 shot nail-shape.png\n";

// Only the frames shot draw the screen in a fast run; every frame stepped, visited and painted as before, the
// strokes and the nails rendered into the game's textures alike: the same transcript, the same pictures.
TEST_F(HostTest, DrawingOnlyTheShotsGivesTheTranscriptAndThePicturesOfDrawingEveryFrame) {
    writeScript("nail-entered.txt", "at 0 shot nail-entered.png\n");
    ASSERT_EQ(play(PAINT_AND_NAIL, "every", "--fast --draw frames --shots 20.5"), 0) << errors("every");
    ASSERT_EQ(play(PAINT_AND_NAIL, "shots", "--fast --shots 20.5"), 0) << errors("shots");
    const std::string lines = transcript("every");
    EXPECT_EQ(lines, transcript("shots"));
    EXPECT_NE(lines.find(" scene NailScene\n"), std::string::npos) << lines;
    const std::vector<std::string> written = pictures(folder / "every");
    EXPECT_EQ(written, pictures(folder / "shots"));
    EXPECT_EQ(written, (std::vector<std::string>{"contact-sheet.png", "makeup-entered.png",
                                                 "makeup-stroke.png", "nail-entered.png", "nail-shape.png",
                                                 "shot-0020.50.png", "splash.png"}));
    for (const std::string& name : written) {
        EXPECT_EQ(readFile(folder / "every" / name), readFile(folder / "shots" / name)) << name;
    }
}

// Shot names may hold the level and the shot's number in the run; the contact sheet holds every shot in
// order, eight to a row, each a quarter of the screen over its name.
TEST_F(HostTest, ShotsAreNamedByLevelAndNumberWhereAskedAndAllGoOnTheContactSheet) {
    ASSERT_EQ(
        play("at 0.5 shot {step}-level{level}-splash.png\nat 1 shot {step}-x.png\nat 1.5 shot plain.png\n",
             "run"),
        0)
        << errors("run");
    EXPECT_EQ(pictures(folder / "run"), (std::vector<std::string>{"001-level1-splash.png", "002-x.png",
                                                                  "contact-sheet.png", "plain.png"}));
    EXPECT_NE(transcript("run").find("    0.50 step shot {step}-level{level}-splash.png\n"),
              std::string::npos)
        << transcript("run");
    EXPECT_EQ(pictureSize(readFile(folder / "run" / "contact-sheet.png")),
              std::make_pair(8 + 3 * (160 + 8), 8 + 240 + 20 + 8));
}

// A fast run keeps the phone in UTC, as its clock is: the map's day is the same under UTC+14.
TEST_F(HostTest, AFastRunIsTheSameInEveryTimeZone) {
    const char* const script =
        "at 0 wait scene HomeScene 5\n"
        "after 1 tap 320 610\n"
        "after 1 tap 554 48\n"
        "after 0 wait scene MapScene 5\n"
        "after 4 expect scene MapScene\n";
    ASSERT_EQ(play(script, "utc", "--fast", "TZ=UTC"), 0) << errors("utc");
    ASSERT_EQ(play(script, "kiritimati", "--fast", "TZ=Pacific/Kiritimati"), 0) << errors("kiritimati");
    EXPECT_NE(transcript("utc").find(" setting key_last_get_day = "), std::string::npos) << transcript("utc");
    EXPECT_EQ(transcript("utc"), transcript("kiritimati"));
}

struct ExpectCase {
    const char* name;
    const char* script;
    int status;
    const char* message;  // on standard error when the run fails, else in the transcript
};

class HostExpectTest : public HostTest, public ::testing::WithParamInterface<ExpectCase> {};

TEST_P(HostExpectTest, HoldsOrFailsWithTheStepsLine) {
    EXPECT_EQ(play(GetParam().script, "run"), GetParam().status) << errors("run");
    const std::string seen = GetParam().status == 0 ? transcript("run") : errors("run");
    EXPECT_NE(seen.find(GetParam().message), std::string::npos) << seen;
}

// The title's offer wall pays 10 stars a moment after it opens; the popup's button takes them. The age
// badge's advice popup after it pays nothing.
#define OFFER_WALL                  \
    "at 0 wait scene HomeScene 5\n" \
    "after 1.5 tap 563 163\n"       \
    "after 1 tap 320 600\n"         \
    "after 1 expect stars 10\n"

INSTANTIATE_TEST_SUITE_P(
    Steps, HostExpectTest,
    ::testing::Values(
        ExpectCase{"TheLevel", "at 0.5 expect level 1\n", 0, "    0.50 step expect level 1\n"},
        ExpectCase{"AnotherLevel", "at 0.5 expect level 2\n", 1,
                   "script.txt line 1: at 0.50 s the level is 1, not 2."},
        ExpectCase{"ASettingsValue", "at 0.5 expect setting key_deco_2 true\n", 0,
                   "    0.50 step expect setting key_deco_2 true\n"},
        ExpectCase{"ASettingsOtherValue", "at 0.5 expect setting key_deco_2 false\n", 1,
                   "script.txt line 1: at 0.50 s the setting key_deco_2 is true, not false."},
        ExpectCase{"ASettingNeverWritten", "at 0.5 expect setting key_none two words\n", 1,
                   "script.txt line 1: at 0.50 s the setting key_none was never written, so it is not two "
                   "words."},
        ExpectCase{"NoStarsChangeYet", "at 0.5 expect stars-change 10\n", 1,
                   "script.txt line 1: at 0.50 s the wallet has not changed, so it did not change by 10."},
        ExpectCase{"TheOfferWallsStarsChange",
                   OFFER_WALL
                   "after 0 expect stars-change 10\nafter 0.5 tap 55 720\nafter 1 expect stars-change 10\n",
                   0, "step expect stars-change 10\n"},
        ExpectCase{"AnotherStarsChange", OFFER_WALL "after 0 expect stars-change -5\n", 1,
                   "script.txt line 5: at 6.25 s the wallet's last change was +10 stars, not -5."},
        ExpectCase{"ASkippedVideo", "at 0.5 skip video\n", 0, "    0.50 step skip video\n"}),
    [](const ::testing::TestParamInfo<ExpectCase>& param) { return std::string(param.param.name); });

struct FailedRun {
    const char* name;
    const char* script;
    const char* message;
};

class HostFailedRunTest : public HostTest, public ::testing::WithParamInterface<FailedRun> {};

TEST_P(HostFailedRunTest, StopsWithTheStepsLine) {
    EXPECT_EQ(play(GetParam().script, "run"), 1);
    EXPECT_NE(errors("run").find(GetParam().message), std::string::npos) << errors("run");
}

INSTANTIATE_TEST_SUITE_P(
    Runs, HostFailedRunTest,
    ::testing::Values(
        FailedRun{"AWaitPastItsLimit", "at 0.5 wait scene MapScene 1\n",
                  "script.txt line 1: at 1.50 s the running scene is still DefaultScene, not MapScene, after "
                  "1.00 s."},
        FailedRun{"AnAtStepAfterAWaitThatEndedLater", "at 0 wait scene HomeScene 5\nat 1 back\n",
                  "script.txt line 2: at 2.75 s the step was due at 1.00 s, but the step above it ended at "
                  "2.75 s."}),
    [](const ::testing::TestParamInfo<FailedRun>& param) { return std::string(param.param.name); });

#ifdef SANITIZED_PROGRAMS_NEED
// The libraries a program names as needed (its dynamic section's DT_NEEDED entries).
std::vector<std::string> neededLibraries(const std::string& path) {
    const std::string file = readFile(path);
    std::vector<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr)) {
        return names;
    }
    Elf64_Ehdr header;
    std::memcpy(&header, file.data(), sizeof header);
    for (int i = 0; i < header.e_shnum; ++i) {
        Elf64_Shdr section;
        std::memcpy(&section, file.data() + header.e_shoff + static_cast<size_t>(i) * sizeof section,
                    sizeof section);
        if (section.sh_type != SHT_DYNAMIC) {
            continue;
        }
        Elf64_Shdr strings;
        std::memcpy(&strings, file.data() + header.e_shoff + section.sh_link * sizeof strings,
                    sizeof strings);
        for (size_t at = section.sh_offset; at + sizeof(Elf64_Dyn) <= section.sh_offset + section.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry;
            std::memcpy(&entry, file.data() + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED) {
                names.emplace_back(file.data() + strings.sh_offset + entry.d_un.d_val);
            }
        }
    }
    return names;
}

// A sanitizer build links every program with the LLVM that Mesa's software rasteriser loads, so that it loads
// at start (cmake/Sanitizers.cmake): loaded later, its thread-locals now and then crash the leak checker at
// exit. The host is such a program.
TEST(HostLink, ASanitizedHostLoadsTheGlDriversLlvmAtStart) {
    const std::vector<std::string> needed = neededLibraries(HOST_PROGRAM);
    EXPECT_NE(std::find(needed.begin(), needed.end(), SANITIZED_PROGRAMS_NEED), needed.end())
        << "the host does not name " << SANITIZED_PROGRAMS_NEED;
}
#endif

struct BadScript {
    const char* name;
    const char* script;
    const char* message;
};

class HostBadScriptTest : public HostTest, public ::testing::WithParamInterface<BadScript> {};

TEST_P(HostBadScriptTest, IsRefusedBeforeAnythingStarts) {
    writeScript("inner.txt", "after 1 back\nafter 2 back\n");
    EXPECT_EQ(play(GetParam().script, "run"), 2);
    EXPECT_NE(errors("run").find(GetParam().message), std::string::npos) << errors("run");
    EXPECT_FALSE(fs::exists(folder / "run" / "transcript.txt"));
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, HostBadScriptTest,
    ::testing::Values(
        BadScript{"NoTime", "tap 1 2\n", "script.txt line 1: a step is written: at SECONDS STEP ..."},
        BadScript{"NegativeTime", "at -1 back\n",
                  "script.txt line 1: a step is written: at SECONDS STEP ..."},
        BadScript{"UnknownStep", "at 1 back\nat 2 jump\n", "script.txt line 2: unknown step 'jump'."},
        BadScript{"MissingNumber", "at 1 tap 320\n",
                  "script.txt line 1: the step is written: at SECONDS tap X Y."},
        BadScript{"NotANumber", "at 1 drag 1 2 3 four 0.5\n", "script.txt line 1: 'four' is not a number"},
        BadScript{"DragPathWithAnUnpairedNumber", "at 1 drag 1 2 3 4 5 0.5\n",
                  "script.txt line 1: the step is written: at SECONDS drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS."},
        BadScript{"ExpectWithoutScene", "at 1 expect MapScene\n",
                  "the step is written: at SECONDS expect scene NAME"},
        BadScript{"StarsNotWhole", "at 1 expect stars 2.5\n",
                  "script.txt line 1: a wallet holds a whole number of stars, not 2.5."},
        BadScript{"StarsChangeNotWhole", "at 1 expect stars-change 0.5\n",
                  "script.txt line 1: a wallet changes by a whole number of stars, not 0.5."},
        BadScript{"LevelZero", "at 1 expect level 0\n",
                  "script.txt line 1: a level is a whole number from 1 on, not 0."},
        BadScript{"SettingWithoutAValue", "at 1 expect setting key_deco_2\n",
                  "script.txt line 1: the step is written: at SECONDS expect setting KEY VALUE."},
        BadScript{"SkipWithoutVideo", "at 1 skip\n",
                  "script.txt line 1: the step is written: at SECONDS skip video."},
        BadScript{"ShotNamedAsTheContactSheet", "at 1 shot contact-sheet.png\n",
                  "script.txt line 1: contact-sheet.png is the name of the run's contact sheet"},
        BadScript{
            "ShotBesideTheOutputFolder", "at 1 shot ../x.png\n",
            "script.txt line 1: a shot is named by a plain file name in the output folder (shot map.png), "
            "not '../x.png'."},
        BadScript{"ShotInAFolder", "at 1 shot sub/x.png\n", "not 'sub/x.png'."},
        BadScript{"NegativeRelativeTime", "at 1 back\nafter -0.5 back\n",
                  "script.txt line 2: a step is written: at SECONDS STEP ... or after SECONDS STEP ..."},
        BadScript{"AtBeforeTheStepAbove", "at 2 back\nat 1 back\n",
                  "script.txt line 2: at 1.00 comes before the step above it, due at 2.00 s"},
        BadScript{"AtBeforeAnIncludedScriptsEnd", "at 0 include inner.txt\nat 1 back\n",
                  "script.txt line 2: at 1.00 comes before the step above it, due at 3.00 s"},
        BadScript{"WaitWithoutALimit", "at 1 wait scene MapScene\n",
                  "script.txt line 1: the step is written: at SECONDS wait scene NAME SECONDS."},
        BadScript{"IncludeOfAMissingScript", "at 1 include missing.txt\n", "missing.txt cannot be read."},
        BadScript{"IncludeOfItself", "at 1 include script.txt\n", "script.txt includes itself."}),
    [](const ::testing::TestParamInfo<BadScript>& param) { return std::string(param.param.name); });

}  // namespace
