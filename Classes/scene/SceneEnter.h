// The scene switcher: every move between screens after the title goes through it. It knows how to build
// each screen and which pictures each wants loaded on the way, and hands both to the loading (SceneManager):
// a 1 s fade into the loading scene, then, when its gates open, a 1 s fade into the screen. It also makes
// the direct moves (a new screen at once, no loading, no fade). A type with no screen built yet is ignored.
// It is the one place that names the screens' classes. One instance, built at launch; engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "depends/component/data/SingleTon.h"
#include "depends/component/ui/SceneSwitcher.h"

namespace engine {
class Node;
class Scene;
}  // namespace engine

class SceneEnter : public SingleTon<SceneEnter>, public SceneSwitcher {
  public:
    // A new scene of the screen: in the collector inside a 1 s fade through black, in the screen table bare.
    using SceneCreator = std::function<engine::Scene*()>;
    using SceneCollector = std::map<SceneType, SceneCreator>;
    using PreloadTable = std::map<SceneType, std::vector<std::string>>;

    using SingleTon<SceneEnter>::getInstance;
    ~SceneEnter() override = default;

    virtual SceneCollector getSceneCollector() const { return _sceneCollector; }
    virtual void setSceneCollector(SceneCollector collector) { _sceneCollector = std::move(collector); }
    // The pictures of the move in progress; empty between moves.
    virtual std::vector<std::string> getAsyncImgFiles() const { return _asyncImgFiles; }
    virtual void setAsyncImgFiles(std::vector<std::string> files) { _asyncImgFiles = std::move(files); }
    virtual int32_t getCounter() const { return _counter; }
    virtual void setCounter(int32_t counter) { _counter = counter; }

    // Clears an open confirm dialog (without its functions), fades into a new loading scene bound for the
    // screen and its pictures, and records that the game has moved once ("isFirstInstall" false). A type
    // without a screen only hides the cross-promotion view.
    void enterScene(SceneType type, AdsType ads) override;
    // The confirm dialog "exit" on the running scene; yes moves to the screen. Nothing while a dialog is
    // open.
    void dialogEnterScene(SceneType type, engine::Node* node, AdsType ads) override;
    // The same dialog anchored at `node`; yes ends the game.
    void dialogExit(engine::Node* node);
    // A new screen of that type from the screen table replaces the running scene through the director at
    // once; a type without a screen is logged and changes nothing.
    void replaceScene(SceneType type) override;
    // A copy of the type's creator; empty when it has none.
    SceneCreator getSceneByType(SceneType type) const;
    // Every 4th and 5th move by the counter, which stays 0: both answer false.
    bool isShowAds() const { return _counter != 0 && _counter % 4 == 0; }
    bool isShowRateUs() const { return _counter != 0 && _counter % 5 == 0; }

    // The pictures a screen wants loaded on the way to it.
    const PreloadTable& getPreloadTable() const { return _preloadTable; }
    // Each built screen's own createScene; the collector wraps each in its fade.
    const SceneCollector& getScreenTable() const { return _screenTable; }

  private:
    friend class SingleTon<SceneEnter>;
    // Fills the tables and registers as the game's scene switcher.
    SceneEnter();

    SceneCollector _screenTable;
    SceneCollector _sceneCollector;
    std::vector<std::string> _asyncImgFiles;
    PreloadTable _preloadTable;
    int32_t _counter = 0;
};
