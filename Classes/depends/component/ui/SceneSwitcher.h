// The moves between screens, as the screens and the widgets ask for them (the title's play, the map's
// buildings, the button bar's home button, the diamond page's go button): a screen moves on through
// SceneSwitcher::getInstance(), never by naming another screen's class. The shell's scene switcher implements
// it and registers itself when it is built, at launch, before the first screen. Engine thread only.
#pragma once

namespace engine {
class Node;
}  // namespace engine

class SceneSwitcher {
  public:
    // The screens; each value keys one scene creator and one list of pictures to load on the way.
    enum SceneType : int {
        SCENE_HOME = 0,
        SCENE_MAP = 1,
        SCENE_SPA = 2,
        SCENE_MAKEUP = 3,
        SCENE_DRESSUP = 4,
        SCENE_PHOTO = 5,
        SCENE_BACKSPA = 6,
        SCENE_NAIL = 7,
        SCENE_HOMEDECO = 8,
        SCENE_PK = 9,
        SCENE_NECKLACE = 10,
    };
    // Passed with every move; the switcher does not use it. Every caller passes 3572.
    enum AdsType : int { ADS_DEFAULT = 3572 };

    // The registered switcher; null, with a log line, before one is registered.
    static SceneSwitcher* getInstance();

    // To the screen of that type through the loading scene.
    virtual void enterScene(SceneType type, AdsType ads) = 0;
    // The same move behind the confirm dialog, on the running scene; `node` is not used.
    virtual void dialogEnterScene(SceneType type, engine::Node* node, AdsType ads) = 0;
    // The direct move: a new screen of that type replaces the running scene at once, without the loading
    // scene and without a fade (the dress-up's finish into the contest, the contest's restart). A type with
    // no screen built changes nothing.
    virtual void replaceScene(SceneType type) = 0;

  protected:
    SceneSwitcher() = default;
    SceneSwitcher(const SceneSwitcher&) = delete;
    SceneSwitcher& operator=(const SceneSwitcher&) = delete;
    virtual ~SceneSwitcher();
    // Makes `switcher` the one getInstance() answers; the last registered wins.
    static void registerSwitcher(SceneSwitcher* switcher);
};
