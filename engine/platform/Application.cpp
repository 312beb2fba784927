// The delegate registration and the process-wide language; the language is atomic so worker threads may read
// it.
#include "engine/platform/Application.h"

#include <atomic>
#include <cctype>

#include "engine/base/Log.h"

namespace engine {
namespace {

Application* g_instance = nullptr;
std::atomic<int> g_language{static_cast<int>(LanguageType::ENGLISH)};

}  // namespace

Application::Application() {
    if (g_instance) {
        log("Application: a second application delegate was made while one lives; the first stays "
            "registered.");
        return;
    }
    g_instance = this;
}

Application::~Application() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

Application* Application::getInstance() {
    return g_instance;
}

LanguageType Application::getCurrentLanguage() {
    return static_cast<LanguageType>(g_language.load(std::memory_order_relaxed));
}

void Application::setCurrentLanguage(LanguageType language) {
    g_language.store(static_cast<int>(language), std::memory_order_relaxed);
}

LanguageType Application::languageForLocale(const std::string& locale) {
    // The language part ends at the first separator of region, script, encoding or modifier.
    std::string language;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') {
            break;
        }
        language += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (language == "zh") {
        return LanguageType::CHINESE;
    }
    if (language.empty() || language == "en" || language == "c" || language == "posix") {
        return LanguageType::ENGLISH;
    }
    return LanguageType::OTHER;
}

}  // namespace engine
