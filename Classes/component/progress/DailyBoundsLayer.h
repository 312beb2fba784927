// The seven-day sign-in popup of the academy map ("res/daliybonus.csb"): once per day the player claims the
// next day of a cycle paying 2, 4, 6, 8, 10, 15 and 20 stars; the seventh claim starts the cycle again. A
// day is the UTC time in whole seconds divided by 86400, so it changes at 00:00 UTC. The popup sits on the
// scene's star counter, which flies the stars in and credits them. At most one popup exists; the class's
// popup slot always names the popup on screen and is cleared when it goes. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "depends/component/ui/PopupHelper.h"
#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

class CoinLayer;

class DailyBoundsLayer : public StudioLayer {
  public:
    using Callback = std::function<void()>;

    // Stored texts (decimal integers): the days claimed in the current cycle (0..6), and the day of the last
    // claim ("0" when never claimed).
    static constexpr const char* STREAK_KEY = "key_daily";
    static constexpr const char* LAST_DAY_KEY = "key_last_get_day_bounds";
    static constexpr int DAYS = 7;
    static constexpr int Z_ORDER = 65534;
    static constexpr int64_t SECONDS_PER_DAY = 86400;

    // With no popup open: when nothing can be claimed today and onlyIfClaimable is set, runs the callback
    // at once and answers null (nothing is built); otherwise builds a popup with the callback, adds it to
    // the counter at Z_ORDER and plays the pop sound. Then fills the open popup and answers it; a call while
    // one is open only fills it again and keeps its first callback. Null, logged, without a counter.
    static DailyBoundsLayer* showInNode(CoinLayer* counter, bool onlyIfClaimable, Callback callback);
    // A popup handed to the release pool; the callback runs once it has faded out. Null when the screen
    // cannot be initialised.
    static DailyBoundsLayer* create(Callback callback);
    // The popup on screen, or null.
    static DailyBoundsLayer* getShown() { return m_pDBLayer.get(); }
    // The stars of day 1..7 of the cycle; 0 for any other day.
    static int getDayReward(int day);

    virtual bool init(Callback callback);

    // Enables the days still to claim in this cycle with their amounts, fades the panel in over 0.2 s and
    // plays the next day's animation; when today is claimed already, the next day reads "明天".
    void showDailyBounds();
    // Claims the next day: analytics, the stars flying from `point` (world space) into the counter, the day
    // and the streak stored, then the popup closes after 0.65 s.
    void getDailyReward(const engine::Vec2& point);
    // After `delay` seconds the panel fades out over 0.45 s, then the callback runs and the popup goes.
    // Only the first call acts.
    void closeDailyBounds(float delay);
    bool isClosing() const { return _closing; }

    // A claim is possible unless the last claim was today.
    static bool isBoundsTime();
    // More than one day has passed since the last claim (never true before the first claim).
    static bool isStepOverDay();
    // The stored streak; a stored text that is not a number, or a number outside 0..6, counts as 0.
    static int getSavedDaily();
    // Stores n, or 0 when n is outside 0..6, and flushes.
    static void updateDaily(int n);
    // Today's day number: whole UTC seconds since the epoch / 86400.
    static int64_t todayAwayFrom();
    // Stores today's day number as the last claim and flushes.
    static void updateTodayAwayFrom();

    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The popup leaves the back key to the screens below.
    bool onBackKeyDown() override { return false; }

  protected:
    DailyBoundsLayer() = default;
    // Keeps the base's init() in sight beside the build step above.
    using StudioLayer::init;

  private:
    void finishClosing();
    engine::Node* dayButton(int day) const;

    Callback _closeCallback;
    engine::Node* _panel = nullptr;  // "Panel" of the layout; carries the fades
    bool _closing = false;

    static PopupSlot<DailyBoundsLayer> m_pDBLayer;
};
