// The tool locks and tool rewards of the activity scenes, one piece for every scene that has tools (the
// make-up, the spa, the back spa, the nail salon's hand screen; its design screen brings a row of its own).
// What differs from scene to scene is a row of data (ToolLockRow); the scene owns one ToolLocks and hands it
// its tool callbacks and its rewarded-video results.
//
// When a tool is added, its table columns "coin" and "reward" name catalogue categories: a rewarded-video
// kind hangs the video badge (tag 30, or the lock badge, tag 20, where the row says the badge follows the
// video's availability), a star kind sets up the coverage reward; "lv" above the player's level hangs the
// level badge (tag 50). A tool with a badge (tags 20, 30, 40, 50) is refused; a refused video tool asks for
// its video 0.25 s later, a level-locked one says so (rising text, or the diamond page). Every refusal ends
// by making the router forget the refused tool, so a later touch that hits no tool does not refuse it again.
// A result is matched to its request: a tool's request carries its "reward" value and index 0, and any
// result of it (paid, skipped, failed) ends the wait; other results belong to the scene's item grid. The
// coverage reward pays once per tool and visit at 30 %, through the tool's coverage flag, which the scenes'
// own steps share as their payment flag (payOnce). Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Vector.h"
#include "engine/base/WeakPtr.h"
#include "engine/nodes/Sprite.h"

class CoinLayer;
class DGLayer;
class MakeUpLayer;
class QVRewardAdsDelegate;
class Tool;

// What one scene's tool locks and rewards are.
struct ToolLockRow {
    // The world rectangle whose covered share a star tool reports; the tool tagged `specialTag` (when not
    // empty) reports over `specialRect` instead.
    engine::Rect coverageRect;
    std::string specialTag;
    engine::Rect specialRect;
    // A star-kind tool pays for its coverage (the nail salon's hand screen has no coverage reward).
    bool coverageReward = true;
    // The coverage reward is set up only when the catalogue's draw for the tool, at its addition, pays.
    bool coverageOnlyWhenItPays = false;
    // The size of the level badge's label.
    float levelLabelSize = 18;
    // The video badge shows the lock badge while no video can be offered (and the network is down).
    bool videoBadgeFollowsAvailability = false;
    // The level refusal is the rising text "更高等级才能解锁"; otherwise the diamond page.
    bool levelRefusalRises = false;
    // The screen is locked for 1 s when a tool's video is asked for, and unlocked by every result.
    bool locksScreenForRequest = false;
    // The background music resumes after every result (the grid's request paused it).
    bool resumesMusic = false;
    // The item grid is refreshed after an unlock and an availability change, and a paid grid video chooses
    // its item (rewardeditem).
    bool hasItemGrid = false;
    // Logs each catalogue category read from a tool's columns.
    bool logsToolValues = false;
    // The alert of a skipped video.
    std::string skippedAlert;

    static const ToolLockRow MAKE_UP;
    static const ToolLockRow SPA;
    static const ToolLockRow BACK_SPA;
    static const ToolLockRow NAIL_HAND;
    static const ToolLockRow NAIL_DESIGN;
};

class ToolLocks {
  public:
    static constexpr int LOCK_TAG = 20;
    static constexpr int VIDEO_TAG = 30;
    static constexpr int PRICE_TAG = 40;
    static constexpr int LEVEL_TAG = 50;
    // The share of its rectangle a tool must cover in one stroke to pay.
    static constexpr float COVERAGE_SHARE = 0.3f;
    static constexpr float REQUEST_DELAY = 0.25f;
    static constexpr float REQUEST_LOCK_SECONDS = 1.0f;
    static constexpr const char* PLACEMENT = "freeElement";
    static constexpr const char* LEVEL_FONT = "res/assets_ld/minijiantikatong.TTF";
    static constexpr const char* LEVEL_REFUSAL = "更高等级才能解锁";
    static constexpr const char* NO_VIDEO_ALERT = "视频暂时无法播放，请稍后再试！";
    static constexpr const char* UNLOCK_SOUND = "sound/ui/video_unlock.mp3";
    static constexpr const char* UNLOCK_PARTICLE = "particle/unlock.plist";
    static constexpr const char* GOT_SOUND = "sound/got.mp3";

    // What the scene lends: the scene itself (held weakly); the rewarded-video listener that forwards its
    // results here (the scene layer itself, so that it lives exactly as long as the scene; a tool's request
    // is answered to it alone; null: to every listener); its star counter; and, with an item grid, the
    // grid's refresh and the choice of a video-unlocked item (category, item) where the grid shows it.
    struct Scene {
        DGLayer* layer = nullptr;
        QVRewardAdsDelegate* listener = nullptr;
        std::function<CoinLayer*()> starCounter;
        std::function<void()> refreshGrid;
        std::function<void(const std::string& category, long item)> chooseRewardedItem;
    };

    explicit ToolLocks(const ToolLockRow& row) : _row(row) {}
    ToolLocks(const ToolLocks&) = delete;
    ToolLocks& operator=(const ToolLocks&) = delete;

    void setScene(Scene scene);
    const ToolLockRow& getRow() const { return _row; }

    // A new tool of the shelf: its badges and its coverage reward.
    void toolAdded(Tool* tool);
    // The video badge's picture and tag, by the row and the video's availability.
    void updateToolRewardLock(engine::Sprite* badge) const;
    // False for a tool with a badge.
    bool touchTool(Tool* tool) const;
    // The refusal of the tool's first badge (20, 30, 40, 50), then the router forgets the tool.
    void toolCanNotUse(Tool* tool);
    // The tool's coverage share of one stroke: at 30 % it pays, once (payOnce at its response point).
    void toolPrecentCallback(Tool* tool, float share);
    // The rewarded-video listener's two operations, forwarded by the scene.
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex);
    void onRewardAdsStateChanged();

    // The payment flag that the coverage reward and the scenes' steps share: while the tool's coverage
    // flag is on, it goes off, one operation is counted, and the star reward of the tool's "coin" category
    // flies from `from` (world space) into `counter` (credited to the wallet at once; without a counter,
    // to the running scene's, or the wallet). False, and nothing else, once the flag is off.
    static bool payOnce(Tool* tool, const engine::Vec2& from, CoinLayer* counter);

    // The tool whose video is asked for; null when none is.
    Tool* getWaitingTool() const { return _waitingTool.get(); }
    // Every video badge made and not yet taken off, in order.
    const engine::Vector<engine::Sprite*>& getVideoBadges() const { return _videoBadges; }

  private:
    void requestVideo(Tool* tool);
    void refuseLevel(Tool* tool);
    void takeVideoBadgeOff(Tool* tool);
    const engine::Rect& coverageRectOf(Tool* tool) const;
    DGLayer* scene() const { return _scene.get(); }

    const ToolLockRow& _row;
    engine::WeakPtr<DGLayer> _scene;
    QVRewardAdsDelegate* _listener = nullptr;  // the scene itself, or null
    std::function<CoinLayer*()> _starCounter;
    std::function<void()> _refreshGrid;
    std::function<void(const std::string&, long)> _chooseRewardedItem;
    engine::Vector<engine::Sprite*> _videoBadges;
    engine::WeakPtr<Tool> _waitingTool;
    std::string _waitingRequest;  // the waiting tool's "reward" value
};

// The grid's part of what a scene on the make-up layer lends: its item grid refreshed, and a video-unlocked
// item chosen where the grid shows it, as a tap on its place would.
void lendItemGrid(ToolLocks::Scene* lent, MakeUpLayer* screen);
