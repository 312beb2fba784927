// The game as the shared library the Java side loads: it exports JNI names and the load hook only, every
// native method our Java side declares is among them, and loading it through System.loadLibrary runs the
// hook, whose delegate boots the game on the surface our Java activity makes: the launch in its order, the
// splash, then the title, drawn in frames it can read back, standing still in the background.
#include <dlfcn.h>
#include <elf.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/Classes/entry/ActivitySession.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace {

using entrytest::ActivitySession;
using entrytest::Picture;

// The names of the symbols a shared library exports (defined, global or weak, in its dynamic table).
std::vector<std::string> exportedSymbols(const std::string& path) {
    // Read in one piece: the library of a sanitizer build is over 100 MB.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    std::vector<char> file(size > 0 ? static_cast<size_t>(size) : 0);
    in.seekg(0);
    in.read(file.data(), static_cast<std::streamsize>(file.size()));
    std::vector<std::string> names;
    if (file.size() < sizeof(Elf64_Ehdr)) {
        return names;
    }
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(file.data());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM) {
            continue;
        }
        const char* strings = file.data() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
        size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        for (size_t s = 0; s < count; ++s) {
            unsigned char binding = ELF64_ST_BIND(symbols[s].st_info);
            if (symbols[s].st_shndx != SHN_UNDEF && (binding == STB_GLOBAL || binding == STB_WEAK)) {
                names.emplace_back(strings + symbols[s].st_name);
            }
        }
    }
    return names;
}

// A sanitizer build's instrumented library also exports the sanitizers' own bookkeeping symbols.
bool isSanitizerSymbol(const std::string& name) {
    for (const char* prefix : {"__asan", "__odr_asan", "__tsan", "__ubsan", "__sanitizer", "___asan"}) {
        if (name.rfind(prefix, 0) == 0) {
            return true;
        }
    }
    return false;
}

class GameLibraryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_NE(javatest::vm(), nullptr);
        entrytest::loadGameLibrary();
    }

    // What the library wrote as it was loaded into the process.
    static const std::string& hookOutput() { return entrytest::loadGameLibrary(); }

    static std::vector<std::string> nativesOfOurJavaSide() {
        jstring folder = javatest::newString(javatest::gameJavaClasses());
        JNIEnv* env = javatest::env();
        jclass natives = javatest::findClass("com/quorva/testing/Natives");
        jmethodID declaredIn =
            env->GetStaticMethodID(natives, "declaredIn", "(Ljava/lang/String;)[Ljava/lang/String;");
        auto names = static_cast<jobjectArray>(env->CallStaticObjectMethod(natives, declaredIn, folder));
        javatest::expectNoException("Natives.declaredIn");
        std::vector<std::string> result = javatest::toStrings(names);
        env->DeleteLocalRef(names);
        env->DeleteLocalRef(folder);
        return result;
    }
};

TEST_F(GameLibraryTest, ItExportsOnlyJniNamesAndTheLoadHook) {
    std::vector<std::string> exported = exportedSymbols(javatest::gameLibraryPath());
    ASSERT_FALSE(exported.empty());
    bool hook = false;
    for (const std::string& name : exported) {
        hook = hook || name == "JNI_OnLoad";
        EXPECT_TRUE(name.rfind("Java_", 0) == 0 || name == "JNI_OnLoad" || name == "JNI_OnUnload" ||
                    isSanitizerSymbol(name))
            << name << " is exported";
    }
    EXPECT_TRUE(hook);
}

TEST_F(GameLibraryTest, EveryNativeMethodOfOurJavaSideIsExported) {
    void* library = dlopen(javatest::gameLibraryPath().c_str(), RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << "System.loadLibrary loaded the library";
    std::vector<std::string> natives = nativesOfOurJavaSide();
    EXPECT_FALSE(natives.empty());
    for (const std::string& name : natives) {
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name << " is not exported";
    }
    dlclose(library);
}

TEST_F(GameLibraryTest, TheLoadHookWritesItsDebugLineUnderTheTagMain) {
    EXPECT_NE(hookOutput().find("main: JNI_OnLoad: making the application delegate"), std::string::npos)
        << hookOutput();
}

// The hook made the game's delegate: the surface launches it (the catalogue's video unlocks of the last run
// locked again before the default decorations are granted), the splash runs and, 2.75 s later, the title
// replaces it at once; frames can be written out, and while the application is in the background the
// picture stands still.
TEST_F(GameLibraryTest, TheGameBootsOnTheActivitysSurfaceToTheTitle) {
    ActivitySession game("game-library");
    // The last run's settings: an eyebrow unlocked by a video, another bought with stars.
    std::ofstream(game.folder() / "UserDefault.xml")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<settings version=\"1\">\n"
           "<entry type=\"bool\" key=\"22005\" value=\"true\"/>\n"
           "<entry type=\"bool\" key=\"22007\" value=\"true\"/>\n"
           "</settings>\n";
    game.create();
    // The phone's services registered with the library as the activity was made.
    jobject services = game.services();
    EXPECT_TRUE(javatest::callBoolean(services, "everyServiceRegistered", "()Z"));
    javatest::env()->DeleteLocalRef(services);
    game.useManualClock();
    ASSERT_TRUE(game.surface());
    auto corner = [](const Picture& picture) {
        return picture.rgba.size() < 3 ? std::vector<int>{}
                                       : std::vector<int>{picture.rgba[0], picture.rgba[1], picture.rgba[2]};
    };

    std::vector<std::string> launch = game.events();
    auto at = [&launch](const std::string& line) {
        return std::find(launch.begin(), launch.end(), line) - launch.begin();
    };
    ASSERT_LT(at("setting 22005 = false"), static_cast<long>(launch.size()))
        << "the video unlock is locked again";
    EXPECT_EQ(at("setting 22007 = false"), static_cast<long>(launch.size())) << "the bought one is kept";
    for (int id : {1, 2, 3, 4, 5, 38, 46}) {
        std::string granted = "setting key_deco_" + std::to_string(id) + " = true";
        EXPECT_GT(at(granted), at("setting 22005 = false")) << granted;
    }

    game.frames(30);
    EXPECT_EQ(game.runningScene(), "DefaultScene");
    Picture first = game.shot("first.png");
    ASSERT_EQ(first.width, 640);
    ASSERT_EQ(first.height, 960);
    EXPECT_EQ(corner(first), (std::vector<int>{255, 255, 255})) << "the splash is white";

    javatest::callVoid(game.activity(), "onPause", "()V");
    game.frames(20);
    Picture paused = game.shot("paused.png");
    javatest::callVoid(game.activity(), "onResume", "()V");
    game.frames(20);
    Picture resumed = game.shot("resumed.png");
    EXPECT_TRUE(first.rgba == paused.rgba) << "nothing moves in the background";
    EXPECT_FALSE(first.rgba == resumed.rgba) << "the logo fades in again";

    game.frames(164 - 50);
    EXPECT_EQ(game.runningScene(), "DefaultScene");
    game.frames(1);
    EXPECT_EQ(game.runningScene(), "HomeScene");
    EXPECT_EQ(corner(game.shot("title.png")), (std::vector<int>{177, 214, 244}))
        << "the sky of the title's background, with no fade over it";

    game.destroy();
    game.frames(1);  // does nothing once the engine is gone
}

}  // namespace
