// The academy map: the hub between the title and the seven activities. The campus skeleton scrolls in both
// directions inside a parallax scroll view; seven invisible tap areas over its buildings lead to the
// activities half a second after a clean tap. Above it sit the button bar (home, unicorn tips, daily bonus,
// offer wall, more games, settings), the level badge, the star counter and, while a free-gift video is
// ready, the gift button. After the entry transition the map either plays the first-visit intro dialogue
// or runs its entered sequence (ads listeners, the automatic tip, the gift button, the level-up popup, the
// diploma, the hand prompt, the offers), at most once per map; the content stays locked until then.
// Its implementation is split by feature: MapScene.cpp (construction, taps, bar, entered sequence),
// MapSceneTips.cpp (unicorn tips, intro dialogue), MapSceneGifts.cpp (free gift, day stamps, offer wall),
// MapSceneCelebrations.cpp (level-up popup, diploma). Engine thread only; the offer wall's report is
// handled by IntegralWallReward.
#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "component/helper/NodeHelper.h"
#include "depends/component/ui/SceneSwitcher.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "engine/base/Geometry.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class EventListener;
class Scene;
class SkeletonAnimation;
}  // namespace engine

class CoinLayer;
class ParallaxScrollView;
class UIButtonLayer;

class MapScene : public StudioLayer, public QVAdsDelegate, public QVRewardAdsDelegate {
  public:
    // One building's tap area: in the map skeleton's space, (x, y) its lower-left corner.
    struct _ClickAttriubute {
        engine::Rect area;
        bool debug = false;
        SceneSwitcher::SceneType sceneType = SceneSwitcher::SCENE_HOME;
        // The voice under "sound/model/" heard as the activity is entered; empty for none.
        std::string voiceName;
    };

    // The tap area of building row i carries the tag AREA_TAG + i.
    static constexpr int AREA_TAG = 1000;
    // A move step of more than this many points along x or y makes the touch a drag.
    static constexpr float TAP_SLOP = 5.0f;
    // The ads kind of a rewarded video, whose collapse offers the gift button again.
    static constexpr int REWARDED_VIDEO_ADS = 3571;
    // The free gifts of a day.
    static constexpr int FREE_GIFTS_PER_DAY = 5;
    static constexpr const char* FREE_GIFT_PLACEMENT = "freeGift";

    // Stored settings.
    static constexpr const char* GUIDANCE_KEY = "KEY_SHOW_GUIDANCE_MAP";
    static constexpr const char* DIPLOMA_KEY = "diploma";
    static constexpr const char* LAST_DAY_KEY = "key_last_get_day";
    static constexpr const char* GIFT_COUNT_KEY = "key_show_video";

    // The seven buildings, in tag order.
    static const std::vector<_ClickAttriubute>& getBuildingTable();

    // A scene named "MapScene" holding a new map.
    static engine::Scene* createScene();
    // A map handed to the release pool; null when its initialiser fails.
    static MapScene* create();
    // Forgets what this run of the program saw of the map (the first entry, which shows the hand prompt; a
    // skipped dialogue; the bar animation played last), as a new run would. The game never calls it; the
    // test support does before each test.
    static void resetState();
    // Removes its children, then drops the textures nothing uses any more.
    ~MapScene() override;

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    // A leaving map stops listening to the ads and their results at once: a gift video that ends while it
    // fades out, or after, is paid without it (payGiftWithoutMap).
    void onExitTransitionDidStart() override;
    void onExit() override;
    // Leaves for the title; the key is handled.
    bool onBackKeyDown() override;

    // --- construction, in the initialiser ------------------------------------------------------------
    void initContent();
    void initUi();
    void replaceModuleTitle();
    void mapParticle();

    // --- taps and buttons ------------------------------------------------------------------------------
    // Every tap area's touch callback: a touch that never moved more than TAP_SLOP in one step and ends
    // inside its area enters the building's activity 0.5 s later, the screen locked meanwhile.
    void modeClick(NodeHelper::_EventParams params);
    // The sparkle at the touch point; it removes itself when it has ended.
    void mapClickModuleParticle(NodeHelper::_EventParams params);
    // The bar's delegate and the gift button's listener; acts on touch end, by the sender's name.
    void btnClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // The click sound, then the scene type of the sender's tag. Nothing calls it.
    void moduleClickCallback(engine::Ref* sender);

    // --- entered sequence ------------------------------------------------------------------------------
    void onEnteredDidThings();
    // The hand over the necklace building; it stays until the map goes.
    void showPrompt();

    // --- unicorn tips and intro dialogue (MapSceneTips.cpp) ----------------------------------------------
    // The tip for the first module (in module order) whose task is not finished; "" when all are.
    std::string getUnicornTips();
    // The tip into the bubble; the bubble opens, or closes when it is fully open. Cancels a pending
    // automatic tip.
    void showUnicornTips(const std::string& tip);
    void showConversation();
    // The next dialogue step, or the end of the dialogue.
    void conversationStart();
    // The skip button's listener.
    void onSkipConversation(engine::Ref* sender, engine::ui::TouchEventType type);

    // --- free gift and offer wall (MapSceneGifts.cpp) ---------------------------------------------------
    // Shows the gift button unless it is shown.
    void videoButtonEnter();
    // The bar's "vedio_out".
    void videoButtonExit();
    void onAdsCollapsed(int type) override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;
    void onRewardAdsStateChanged() override;
    // The day stamp of now; also writes the diploma date.
    int getTodayTime();
    // Stores the stamp of the next day's start as the last day.
    void updateTodayTime();
    // Stores the free-gift count.
    void updateTodaySHowVideoTime();
    // The offer wall's reward popup.
    void onIntegralWallReward(engine::Ref* sender);
    // The award popup (MapAwardLayer) on the map, granting what MapAwardLayer::drawAward() draws: 1 to 10
    // stars or one dormitory decoration. Nothing in the game calls it yet.
    void showVideoReward();
    // A gift video watched to the end after its map had gone: one of the day's gifts is used, as on the map,
    // and its stars go straight to the wallet.
    static void payGiftWithoutMap();
    int getFreeGiftCount() const { return _freeGiftCount; }
    // The day stamp of a local date and time: seconds since 2000-01-01 00:00 in a calendar of 31-day
    // months, so a later time has a larger stamp; every time up to the end of 2065 fits an int, later ones
    // stay at the largest int, earlier ones at 0.
    static int dayStamp(const std::tm& local);

    // --- level-up popup and diploma (MapSceneCelebrations.cpp) ------------------------------------------
    void showLevelUpAnimation();
    void showDiploma();
    const std::string& getDiplomaDate() const { return _diplomaDate; }
    // The diploma's date: "21st.Dec 2026" (ordinal day, short English month, year).
    static std::string diplomaDate(int year, int month, int day);

  protected:
    MapScene() = default;

  private:
    // The dialogue's launch-wide state, in MapSceneTips.cpp: no skip, no bar animation played.
    static void forgetDialogue();
    // The bar's node of that name; null without a bar or node.
    engine::Node* barNode(const std::string& name) const;
    // The free-gift count of today: the stored one on the day of the last update, 5 on a new day.
    void refreshFreeGiftCount();
    static int storedGiftCountOfToday();
    // Stores the stamp of the next day's start as the last day.
    static void storeNextDayStamp();
    // Leaves the ads facade's and the rewarded-video manager's listeners.
    void stopListening();
    // Shows the gift button when a free-gift video is ready and a gift is left today.
    void offerGiftButton();
    void onGiftTapped();
    // The unicorn button's picture of the current level.
    void showUnicornOfLevel();
    void removeSkipButton();
    // The dialogue's end, natural or skipped: the skip button, the table and its touches go, and the
    // entered sequence runs.
    void endConversation();

    ParallaxScrollView* _scrollView = nullptr;              // child of the content layer
    engine::SkeletonAnimation* _map = nullptr;              // child of the scroll view's container
    bool _moved = false;                                    // the current building touch has moved
    UIButtonLayer* _buttonLayer = nullptr;                  // child of the UI layer
    CoinLayer* _coinLayer = nullptr;                        // child of the UI layer
    bool _tipPending = false;                               // the automatic tip is scheduled
    engine::WeakPtr<engine::Node> _currentStep;             // the dialogue step on show
    std::vector<engine::Node*> _dialogueSteps;              // children of the map, not yet shown
    std::vector<std::string> _dialogueLines;                // their lines
    engine::WeakPtr<engine::EventListener> _tableListener;  // keeps touches off what the table covers
    engine::WeakPtr<engine::Node> _diploma;                 // the diploma while it is shown
    std::string _diplomaDate;
    engine::Node* _giftButton = nullptr;  // child of the UI layer while shown
    int _freeGiftCount = FREE_GIFTS_PER_DAY;
    bool _awaitingGiftVideo = false;  // a free-gift video was asked for; no result yet
    bool _offerAfterResult = false;   // its view closed first: offer the button after the result
    bool _entered = false;            // the entered sequence has run
    bool _listening = false;          // in the ads registries
};
