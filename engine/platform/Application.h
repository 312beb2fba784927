// The application base: the game's delegate derives from it, and the host (on a device, the load hook and the
// Java activity) drives its life-cycle calls: initGLContextAttrs before it makes the drawing surface, then
// applicationDidFinishLaunching, then the background and foreground calls. It also answers the device's
// language. Engine thread only, except the language, which any thread may read. At most one delegate is
// registered.
#pragma once

#include <string>

namespace engine {

// The engine's language codes; the game compares with CHINESE (code 1).
enum class LanguageType : int { ENGLISH = 0, CHINESE = 1, OTHER = 2 };

class Application {
  public:
    // The registered delegate, or null when none lives.
    static Application* getInstance();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Called before the drawing surface is made; the delegate asks for its surface with
    // GLView::setGLContextAttrs. The default keeps the engine's (RGBA 8888, depth 24, stencil 8).
    virtual void initGLContextAttrs() {}
    // Called once the drawing view exists; the delegate builds its first scene. False makes the host quit.
    virtual bool applicationDidFinishLaunching() = 0;
    // The application went to the background / is coming back. The delegate stops and restarts the
    // director's frame loop and pauses and resumes the music itself.
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The device's language, set by the host from the system locale (tests set it directly); ENGLISH until
    // set. Static, so it answers without a delegate.
    static LanguageType getCurrentLanguage();
    static void setCurrentLanguage(LanguageType language);
    // The language of a locale name: "zh", "zh_CN", "zh-Hans", "zh_TW.UTF-8" are CHINESE; "en..." and the
    // neutral "", "C" and "POSIX" are ENGLISH; any other language is OTHER. Case does not matter.
    static LanguageType languageForLocale(const std::string& locale);

  protected:
    // Registers this object as the delegate; a second one while another lives is logged and not registered.
    Application();
};

}  // namespace engine
