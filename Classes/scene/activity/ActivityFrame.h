// The frame of the face and body care activities (the make-up on MakeUpLayer, the spa and the back spa on
// SpaLayer): one class template over the base layer, and a row of data per scene (ActivityRow) for what
// differs. The frame builds the shelf's table and the shelf from the scene's tool table, the button bar and
// the star counter; moves on through the bar (the map, the next shelf page, the end-of-module reward and the
// next activity) and the back key (the map); runs the stage steps (music, analytics, the router's saved
// tool, the lead-in voice, the bar's entry and the hand prompt once); pays the finished-task reward; and
// hands the tool locks and rewards (ToolLocks, the row's ToolLockRow) the scene's tool callbacks and
// rewarded-video results. The scene fills the build with its own steps, in the frame's order:
// buildSceneSteps (step 8 of the build), listenToLogic (step 10), decorateUi (the end of initUi), and the
// stage hooks enteredFirst and leavingStage.
//
// A scene moves on only through SceneSwitcher::getInstance(), never by naming another scene. Engine thread
// only.
#pragma once

#include <string>

#include "component/progress/LVManager.h"
#include "depends/component/data/GameData.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "engine/nodes/Sprite.h"
#include "engine/ui/Widget.h"
#include "scene/activity/ToolLocks.h"

namespace engine {
class Node;
class Ref;
class Scene;
}  // namespace engine

class CoinLayer;
class Tool;
class ToolPageControl;
class UIButtonLayer;

// What one activity scene is, for its frame.
struct ActivityRow {
    // The engine scene's name, which tests and the host's script read.
    const char* sceneName;
    // The screen's analytics mark (StudioLayer::setEventMark) and its timed analytics event.
    const char* eventMark;
    const char* analyticsEvent;
    const char* background;
    const char* toolTable;
    // The armature file whose information goes when the scene is destroyed.
    const char* armatureFile;
    // The module made current at the build (LVManager::resetOperating); none for the back spa, whose
    // operations count for whatever module is current.
    bool resetsModule;
    LVManager::Module module;
    // The bar's preview mode and its z on the UI layer.
    bool barPreview;
    int barZ;
    // The module type of the finished stars, the scene the finish moves on to, and the finish's order: the
    // screen locked first; the done sound before the stars are stored (else after).
    GameData::MType finishedType;
    SceneSwitcher::SceneType nextScene;
    bool finishLocksScreen;
    bool doneSoundFirst;
    // "btn_next" turns the shelf's page until the last page (spa, back spa); else it always finishes.
    bool nextTurnsPages;
    const char* music;
    // The effect played each time the scene enters the stage; null for none.
    const char* enterEffect;
    // Played at every end of the entry transition (the 4 s voice lock).
    const char* leadInVoice;
    // The promotion view shown at every end of the entry transition.
    bool promotion;
    // The hand prompt's animation in "res/hand.csb" (null: the scene has none), and when it shows: this many
    // seconds after the first entry, or (back spa) once the first entry's scroll to page 1 has ended.
    const char* promptAnimation;
    float promptDelay;
    bool promptAfterFirstPage;
    // The table sprite is made before the shelf (back spa) and the shelf starts on this page (0: its own).
    bool tableBeforeShelf;
    int startPage;
    const ToolLockRow* locks;

    static const ActivityRow MAKE_UP;
    static const ActivityRow SPA;
    static const ActivityRow BACK_SPA;
};

// A new engine scene named `name` holding `layer`, or holding nothing when the layer could not be made: how
// each activity's createScene hands its layer to the switcher, which always expects a scene back.
engine::Scene* sceneHolding(const char* name, engine::Node* layer);

template <class Base>
class ActivityFrame : public Base, public QVRewardAdsDelegate {
  public:
    static constexpr const char* BAR_LAYOUT = "res/btn_ui.csb";
    static constexpr const char* STAR_LAYOUT = "res/star.csb";
    static constexpr const char* HAND_LAYOUT = "res/hand.csb";
    static constexpr const char* PROMPT_NAME = "prompt";
    static constexpr const char* TABLE_PICTURE = "content/public/table.png";
    static constexpr const char* DOT_PICTURE = "content/public/point_1.png";
    static constexpr const char* CURRENT_DOT_PICTURE = "content/public/point_2.png";
    static constexpr const char* DONE_SOUND = "sound/ui/done.mp3";
    static constexpr const char* TASK_FINISH = "noti_task_finish";
    static constexpr float SHELF_HEIGHT = 250;
    static constexpr float SHELF_MARGIN = 10;
    static constexpr float SHELF_Y = 120;
    static constexpr int ROUTER_Z = 49;
    static constexpr int TABLE_Z = 50;
    static constexpr int STAR_COUNTER_Z = 110;

    // Forgets which scenes showed their hand prompt in this run, as a new run would. The game never calls
    // it; the test support does before each test.
    static void resetState();

    // Unregisters from the rewarded videos and the notification, drops the armature file's information and
    // every child, then the textures nothing uses.
    ~ActivityFrame() override;

    // The button bar and the star counter (the make-up adds its own sprites in decorateUi).
    void initUi();
    // The bar's delegate: on touch end, the prompt goes first, then by the sender's name: "btn_map" to the
    // map; "btn_next" the end-of-module reward (spa and back spa: on the last page only, else the next page);
    // "btn_next_operation" the click sound and the next page.
    void uiClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // The hand prompt, once per run and scene, at the first tool of the first page.
    void showPrompt();
    void removePrompt();
    // A module task was finished: the task reward.
    void moduleTaskFinishCallBack(engine::Ref* sender);
    // Run by the reward popup once its stars are collected: the finished stars and the next activity.
    void finishActivity();

    // To the map; the key is not consumed.
    bool onBackKeyDown() override;
    void onEnter() override;
    void onExit() override;
    void onEnterTransitionDidFinish() override;

    // The tool locks and rewards.
    void toolAdded(Tool* tool) override;
    bool touchTool(Tool* tool) override;
    void toolCanNotUse(Tool* tool) override;
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;

    const ActivityRow& getRow() const { return _row; }
    ToolLocks& getToolLocks() { return _locks; }
    UIButtonLayer* getButtonLayer() const { return _buttonLayer; }
    CoinLayer* getCoinLayer() const { return _coinLayer; }
    engine::Sprite* getTableSprite() const { return _tableSprite; }
    bool isFirstEntry() const { return _firstEntry; }

  protected:
    explicit ActivityFrame(const ActivityRow& row);

    // The build after the base layer's set-up (which the scene runs first), steps 2 to 12, in order; true.
    bool buildFrame();
    // What the tool locks may ask of the scene's item grid (its refresh, the rewarded fallback); the make-up
    // fills it, before the shelf is made.
    virtual void lendGrid(ToolLocks::Scene* /*lent*/) {}
    // Step 8: the scene's own build steps, after the shelf.
    virtual void buildSceneSteps() {}
    // Step 10: the scene's logic-event listener (the make-up's "logic_done").
    virtual void listenToLogic() {}
    // The end of initUi: what the scene adds to the bar and the UI.
    virtual void decorateUi(UIButtonLayer* /*bar*/) {}
    // The first end of the entry transition, after the bar's entry.
    virtual void enteredFirst() {}
    // Leaving the stage, before the base layer's step.
    virtual void leavingStage() {}

  private:
    void makeTable();
    void placeShelf(ToolPageControl* shelf);
    // The shelf's current page and page count; 0 without a shelf.
    int currentPage() const;
    int pageCount() const;
    void turnPage();
    void showSettlement();
    static void enter(SceneSwitcher::SceneType type);

    const ActivityRow& _row;
    ToolLocks _locks;
    UIButtonLayer* _buttonLayer = nullptr;   // child of the UI layer
    CoinLayer* _coinLayer = nullptr;         // child of the UI layer
    engine::Sprite* _tableSprite = nullptr;  // child of the content layer
    bool _firstEntry = true;
    bool _observing = false;
};
