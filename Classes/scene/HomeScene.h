// The title screen: the title layout "res/home.csb" with its animated logo, the pulsing play button, the
// more-games button, the privacy and offer-wall buttons, the age badge with its advice popup, the health
// notice, sparkles under every free touch, and the offer-wall reward popup while it is on the stage. Play
// leads to the first-run story while "KEY_SHOW_GUIDANCE" is false and to the map afterwards; the title
// stores the flag when it leaves for the map, and it leaves at most once. The back key asks whether to quit.
// Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Scene;
class Sprite;
namespace ui {
class Button;
class Timeline;
}  // namespace ui
}  // namespace engine

class UIButtonLayer;

class HomeScene : public StudioLayer {
  public:
    // The stored bool that says the title has sent the player to the map (so the story has been told).
    static constexpr const char* KEY_SHOW_GUIDANCE = "KEY_SHOW_GUIDANCE";
    // The scene's node name, the same for every title.
    static constexpr const char* SCENE_NAME = "HomeScene";
    // The timed call that ends the story, by its action tag on the title.
    static constexpr int STORY_END_TAG = 0x5709;
    static constexpr float STORY_SECONDS = 36.0f;

    // A scene named "HomeScene" holding a new title screen.
    static engine::Scene* createScene();
    ENGINE_CREATE_FUNC(HomeScene)
    // Removes the children, then every texture nothing uses any more.
    ~HomeScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Ended touches only, by the sender's name: "btn_play", "btn_privacy", "btn_moregame", "btn_freegifts",
    // "btn_skip", "_Age" and "btn_ok".
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // "Exit", then the quit question as a native alert; the key goes no further.
    bool onBackKeyDown() override;

    // Hides the cross-promotion view, stores "KEY_SHOW_GUIDANCE" true and moves to the map. Only the first
    // call moves: a late skip and the story's end cannot ask for the map twice.
    void goMapScene();
    // Opens the age-advice popup; nothing while one is open.
    void ageCSB();
    // The offer-wall reward popup, for the notification "IntegralWallRewardNotificationKey".
    void onIntegralWallReward(engine::Ref* sender);

    // The first-run story: a skeleton with its music, captions in the button bar's dialogue box, a skip
    // button; after STORY_SECONDS (or a skip) the map.
    void showStory();
    // The story's button bar "res/btn_map_ui.csb", whose dialogue box carries the captions.
    void initUi();
    // The captions and how long each stays, afresh.
    void showConversation();
    // Shows the next caption and schedules the one after it; the last entry ends the chain unshown.
    void showConversationStart();

    virtual engine::Sprite* getTable() const { return _table; }
    virtual void setTable(engine::Sprite* table) { _table = table; }

    engine::ui::Button* getPlayButton() const { return _playButton; }
    engine::ui::Button* getAgeButton() const { return _ageButton; }
    engine::Node* getAgePopup() const { return _agePopup.get(); }
    UIButtonLayer* getStoryButtonBar() const { return _storyButtonBar; }
    const std::vector<std::string>& getStoryLines() const { return _storyLines; }
    const std::vector<float>& getStoryDurations() const { return _storyDurations; }

  protected:
    HomeScene() = default;

  private:
    void addTable();
    void addMoreGameButton();
    void addPlayButton();
    void listenForSparkles();
    void addHealthNotice();
    void addAgeButton();
    void startLogo();
    // The play button's road: lock, burst, sound; 0.5 s later the story or the map, then unlock.
    void play();
    void openPrivacy();
    void openMoreGames();
    void skipStory();
    void closeAgePopup();
    void openOfferWall();
    // Binds a button of this screen straight to onButtonClick, without the layout's click sound.
    void bindToButtonClick(engine::ui::Button* button);

    engine::ui::Button* _ageButton = nullptr;           // child of the UI layer
    engine::WeakPtr<engine::Node> _agePopup;            // child of the UI layer while open
    engine::ui::Timeline* _agePopupTimeline = nullptr;  // runs on the age popup; set while it is open
    engine::Sprite* _table = nullptr;                   // child of the UI layer
    engine::ui::Button* _playButton = nullptr;          // child of the UI layer
    std::vector<std::string> _storyLines;
    std::vector<float> _storyDurations;
    UIButtonLayer* _storyButtonBar = nullptr;  // child of the UI layer during the story
    bool _leavingForMap = false;
};
