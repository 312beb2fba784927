// The application base: one registered delegate at a time, and the device language from a locale name.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlatformFixtures.h"

namespace engine {
namespace {

// Exercises the static side of Application: the one registered instance and the current language.
// Constructing this do-nothing delegate registers it and destroying it clears the registration, so
// the block scopes of the first test decide what getInstance returns.
class Delegate : public Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
};

TEST(ApplicationTest, OneDelegateIsRegisteredAtATime) {
    test::LogCapture capture;
    EXPECT_EQ(Application::getInstance(), nullptr);
    {
        Delegate first;
        EXPECT_EQ(Application::getInstance(), &first);
        {
            // Built while `first` holds the place, so it is refused; that refusal is the single
            // log line counted below.
            Delegate second;
            EXPECT_EQ(Application::getInstance(), &first);
        }
        EXPECT_EQ(Application::getInstance(), &first);  // the refused one's end changes nothing
        EXPECT_EQ(capture.lines().size(), 1u);
    }
    EXPECT_EQ(Application::getInstance(), nullptr);
}

TEST(ApplicationTest, TheLanguageComesFromTheLocaleAndChineseIsCodeOne) {
    struct Case {
        const char* locale;
        LanguageType language;
    };
    // Letter case is ignored and the language part must match whole: "ZH-Hans-CN" is Chinese, but
    // "zhx" is not. An empty name, "C" and "POSIX" count as English.
    const std::vector<Case> cases = {
        {"zh", LanguageType::CHINESE},          {"zh_CN", LanguageType::CHINESE},
        {"ZH-Hans-CN", LanguageType::CHINESE},  {"zh_TW.UTF-8", LanguageType::CHINESE},
        {"en_US.UTF-8", LanguageType::ENGLISH}, {"", LanguageType::ENGLISH},
        {"C", LanguageType::ENGLISH},           {"POSIX", LanguageType::ENGLISH},
        {"fr_FR", LanguageType::OTHER},         {"zhx", LanguageType::OTHER},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Application::languageForLocale(c.locale), c.language) << c.locale;
    }
    EXPECT_EQ(static_cast<int>(LanguageType::CHINESE), 1);
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::ENGLISH);  // until the host sets it
    Application::setCurrentLanguage(LanguageType::CHINESE);
    EXPECT_EQ(Application::getCurrentLanguage(), LanguageType::CHINESE);
    // The language is static and outlives the test, so the starting value is put back for whatever
    // runs next in this process.
    Application::setCurrentLanguage(LanguageType::ENGLISH);
}

}  // namespace
}  // namespace engine
