// The free store screen ("res/freestore.csb"): one row per prize under "bg_1" with the icon of the item it
// will give, a bar and "count/target", and a watch button ("freeShop" video) or, once enough videos were
// counted, a get button. Videos are limited per day window kept in the stored settings: at most 21 counted
// videos per 86400 s, and a 60 s pause after every even count. While on the stage the store is the ads
// facade's only listener: it sets the other listeners aside on entry and gives them back on exit. A video
// whose result comes after the store has closed still counts, once. The window trusts the device clock.
// Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "depends/znlibrary/ads/DelegateManager.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"

class AdsRewardLayer : public StudioLayer, public QVAdsDelegate {
  public:
    // Stored settings of the day window, shared by all prizes.
    static constexpr const char* WINDOW_START_KEY = "ONEDAY_CLICK_ADS_TIME_KEY";  // decimal seconds
    static constexpr const char* WINDOW_COUNT_KEY = "CLICK_ADS_COUNT_KEY";        // int
    static constexpr const char* LAST_PAUSE_KEY = "LAST_CLICK_ADS_TIME_KEY";      // decimal seconds
    static constexpr int VIDEOS_PER_WINDOW = 21;
    static constexpr int64_t WINDOW_SECONDS = 86400;
    static constexpr int64_t PAUSE_SECONDS = 60;
    // Where the store and its collection popup go on the running scene.
    static constexpr int STORE_Z_ORDER = 2147483637;
    static constexpr int POPUP_Z_ORDER = 2147483647;
    static constexpr int COLLECTION_STARS = 5;

    // A store, handed to the release pool; null when "res/freestore.csb" cannot be read.
    static AdsRewardLayer* create();
    // Opens a store on parent (the running scene when null) at STORE_Z_ORDER. Nothing, with a log line, when
    // it cannot be built or there is nowhere to put it.
    static void show(engine::Node* parent);
    // Whether a video could be watched at once, from the stored window alone (no store needed). It replaces
    // an expired window as it answers, as the store's initialiser does.
    static bool isRewardAdsReady();
    // Forgets a video a closed store still waits for, as a new run would. The game never calls it; the test
    // support does before each test.
    static void resetState();

    ~AdsRewardLayer() override;

    // Loads the layout and reads the window, replacing it when it has expired; false without the layout.
    bool init() override;
    // After the layout screen's entry: takes over a video an earlier store still waits for and the ads
    // listeners, plays "in", the pop sound and the banner, and draws the rows. The exit undoes all of it
    // before the layout screen's exit; a video still playing then is counted when it ends, store or none.
    void onEnter() override;
    void onExit() override;
    // Closes the store without the interstitial the close button shows; always handled.
    bool onBackKeyDown() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;

    // Any ad but a banner may have changed the video availability: the rows are drawn again.
    void onAdsLoaded(int type) override;
    // Unlocks the screen and counts a video watched to the end for the prize being watched for.
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;

    // Plays "out", then removes the store.
    void closeAdsRewardLayer();
    // Draws every prize row: buttons, count, bar and icon, and starts or stops the count-down.
    void updateUI();
    // Counts one watched video for the current prize and in the window; nothing without a current prize.
    void dealWithRewardAction();
    // The collection popup "res/get.csb" on the running scene: the item's icon (the star when iconPath is
    // empty) beside quantity; it goes at the end of its "in".
    void showGetAnimation(int quantity, const std::string& iconPath);
    // Seconds until the next video may start: 0 now, the pause left after an even count, 86400 once the
    // window's videos are used up.
    int64_t getNextAdsTime();
    // The count-down tick: the panel shows the time left; at 0 it stops and the rows are drawn again.
    void updateCountDownTime(float dt);
    // The custom-property text of the node's "ComExtensionData" component; "" without one.
    std::string getWidgetData(engine::Node* node);

  protected:
    AdsRewardLayer() = default;

  private:
    // Grants the prize of the row whose get button was released: its item, or stars without one.
    void collect(const std::string& prize);
    void startVideo(const std::string& prize);

    std::string _currentPrize;
    bool _videoPending = false;  // a watch tap started a video whose result has not come
    int64_t _windowStart = 0;    // seconds since the epoch; 0 while no window is open
    int _windowCount = 0;
    // The ads facade's listeners while the store has taken its list over, held weakly: one destroyed while
    // the store is open is not given back.
    DelegateManager<QVAdsDelegate>::StoredDelegates _savedListeners;
};
