// The activity scenes' tool locks and rewards: badges by the catalogue and the level, refusals, video
// requests matched to their results, and the once-per-visit coverage reward.
#include "scene/activity/ToolLocks.h"

#include <cstdlib>

#include "component/helper/NodeHelper.h"
#include "component/helper/OneShotParticle.h"
#include "component/progress/AchievementLayer.h"
#include "component/progress/CoinLayer.h"
#include "component/progress/KVRManager.h"
#include "component/progress/LVManager.h"
#include "depends/component/gridview/GridView.h"
#include "depends/component/gridview/RewardedItem.h"
#include "depends/component/runtimetool/tool_core/Tool.h"
#include "depends/component/runtimetool/tool_core/ToolManager.h"
#include "depends/component/ui/DGLayer.h"
#include "depends/module/makeup/MakeUpLayer.h"
#include "depends/znlibrary/ads/RewardCodes.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/ads/ZNRewardManager.h"
#include "depends/znlibrary/audio/ZNAudioUtil.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

const engine::Rect FACE_AREA(93.9f, 393.5f, 450.0f, 500.0f);
// The make-up's rouge works on the cheeks only.
const engine::Rect ROUGE_AREA(218.7f, 423.5f, 200.0f, 100.0f);

// Listeners count this code as played too.
constexpr int REWARD_PLAYED_AS_WELL = 5;
constexpr int BADGE_Z = 100;
constexpr int UI_POPUP_Z = 65534;
constexpr float RISE = 150.0f;
constexpr float RISE_SECONDS = 2.0f;
constexpr float RISE_EASE = 0.6f;
constexpr float REFUSAL_TEXT_SIZE = 30.0f;

const char* const VIDEO_BADGE = "ui/public/lock_getfree.png";
const char* const LOCK_BADGE = "ui/public/lock.png";
const char* const LEVEL_BADGE = "ui/public/lock_lv.png";
const char* const ACHIEVEMENT_LAYOUT = "res/grade.csb";

void playEffect(const char* path) {
    ZNAudioUtil::getInstance()->playEffect(path, false);
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}

// The four arguments cover what differs between the simplest rows. makeUp switches on the whole
// set of make-up features together, and the nail rows below start from that full set and turn
// single features off again. Any field not set here keeps the default from the struct.
ToolLockRow row(bool makeUp, bool locks, float labelSize, const char* skipped) {
    ToolLockRow row;
    row.coverageRect = FACE_AREA;
    row.levelLabelSize = labelSize;
    row.locksScreenForRequest = locks;
    row.skippedAlert = skipped;
    if (makeUp) {
        row.specialTag = "rouge";
        row.specialRect = ROUGE_AREA;
        row.videoBadgeFollowsAvailability = true;
        row.levelRefusalRises = true;
        row.resumesMusic = true;
        row.hasItemGrid = true;
        row.logsToolValues = true;
    }
    return row;
}

}  // namespace

// The rows copy FACE_AREA and ROUGE_AREA while they are being initialised. Globals of one file are
// initialised in the order they are defined, so the rectangles and row() have to stay above this
// point.
const ToolLockRow ToolLockRow::MAKE_UP = row(true, true, 18, "视频暂时无法播放，请稍后再试！");
const ToolLockRow ToolLockRow::SPA = row(false, true, 16, "视频暂时无法播放，请稍后再试！");
// The rows are const, so one that needs an extra change is built in a local copy by a lambda that
// is called on the spot.
const ToolLockRow ToolLockRow::BACK_SPA = [] {
    ToolLockRow back = row(false, false, 18, "视频暂时无法播放，请稍后再试！！");
    back.coverageOnlyWhenItPays = true;
    return back;
}();
// The hand screen: the make-up's badges, refusals, lock, music and grid, without any coverage reward.
const ToolLockRow ToolLockRow::NAIL_HAND = [] {
    ToolLockRow hand = row(true, true, 18, "视频暂时无法播放，请稍后再试！");
    hand.coverageReward = false;
    hand.specialTag.clear();
    hand.logsToolValues = false;
    return hand;
}();
// The design screen: the make-up's rectangles, set up only when the tool's draw pays, and the video badge
// whatever the video's availability.
const ToolLockRow ToolLockRow::NAIL_DESIGN = [] {
    ToolLockRow design = row(true, true, 18, "视频暂时无法播放，请稍后再试！");
    design.coverageOnlyWhenItPays = true;
    design.videoBadgeFollowsAvailability = false;
    design.logsToolValues = false;
    return design;
}();

// The struct comes in by value, so its functions can be moved out without a second copy. The layer
// goes into a weak pointer: code that needs the scene asks scene() and has to expect null once the
// layer is gone.
void ToolLocks::setScene(Scene scene) {
    _scene.reset(scene.layer);
    _listener = scene.listener;
    _starCounter = std::move(scene.starCounter);
    _refreshGrid = std::move(scene.refreshGrid);
    _chooseRewardedItem = std::move(scene.chooseRewardedItem);
}

// --- badges ----------------------------------------------------------------------------------------------

void ToolLocks::toolAdded(Tool* tool) {
    if (tool == nullptr) {
        return;
    }
    KVRManager* catalogue = KVRManager::getInstance();
    // Both columns go through the same test, and the kind comes from the catalogue, not from which
    // column named the category. A kind other than 1 or 2 adds nothing to the tool.
    for (const char* column : {"coin", "reward"}) {
        const std::string value = tool->getConfigData(column);
        if (value.empty()) {
            continue;
        }
        if (_row.logsToolValues) {
            engine::log("-----------------> value: %s", value.c_str());
        }
        const int kind = catalogue->isFree(value, 0);
        if (kind == 1) {
            engine::Sprite* badge = engine::Sprite::create(VIDEO_BADGE);
            // The badge's tag is what makes touchTool refuse the tool, so a picture that cannot be
            // loaded is replaced by an empty sprite. Without a node the tool would be usable for
            // free.
            if (badge == nullptr) {
                badge = engine::Sprite::create();
            }
            badge->setPosition(centreOf(tool));
            tool->addChild(badge, BADGE_Z, VIDEO_TAG);
            _videoBadges.pushBack(badge);
            // The badge starts with the video tag and may be turned into the lock badge at once.
            // It stays in _videoBadges in both states, so that a later availability change can
            // turn it back.
            updateToolRewardLock(badge);
        } else if (kind == 2) {
            // The catalogue's amount is asked for here only in rows with coverageOnlyWhenItPays.
            // payOnce asks for it again when it pays.
            if (!_row.coverageReward || (_row.coverageOnlyWhenItPays && catalogue->getVGC(value, 0) <= 0)) {
                continue;
            }
            tool->setPrecentEnable(true);
            // The callback keeps a bare this, which is valid only while the scene that owns this
            // object lives. The weak pointer to the scene is therefore tested first, and a stroke
            // reported after the scene has gone is dropped.
            engine::WeakPtr<DGLayer> owner = _scene;
            tool->setPrecentDelegate([this, owner](Tool* covered, float share) {
                if (owner.get() != nullptr) {
                    toolPrecentCallback(covered, share);
                }
            });
            tool->setPrecentRect(coverageRectOf(tool));
        }
    }
    const std::string level = tool->getConfigData("lv");
    if (level.empty()) {
        return;
    }
    // atoi turns text that does not start with a number into 0. The required level itself is
    // enough: with "lv" 4, a level 4 player gets no badge, while a level 3 player gets one reading
    // "等级4".
    const int required = std::atoi(level.c_str());
    if (LVManager::getInstance()->getLevel() >= required) {
        return;
    }
    engine::Sprite* badge = engine::Sprite::create(LEVEL_BADGE);
    if (badge == nullptr) {
        badge = engine::Sprite::create();
    }
    badge->setPosition(centreOf(tool) + engine::Vec2(0, -5));
    tool->addChild(badge, BADGE_Z, LEVEL_TAG);
    // The level badge already hangs on the tool here, so a label that cannot be made costs only
    // the text and the tool is still refused.
    if (engine::Label* label = engine::Label::createWithTTF("等级1", LEVEL_FONT, _row.levelLabelSize)) {
        label->setString("等级" + std::to_string(required));
        label->setPosition(centreOf(badge) + engine::Vec2(0, 10));
        badge->addChild(label);
    }
}

// Picture and tag change together because the tag decides the refusal: under VIDEO_TAG
// toolCanNotUse asks for a video, under LOCK_TAG it does nothing. In a row that ignores
// availability the badge keeps the video tag.
void ToolLocks::updateToolRewardLock(engine::Sprite* badge) const {
    if (badge == nullptr) {
        return;
    }
    bool offered = true;
    if (_row.videoBadgeFollowsAvailability) {
        // Both conditions must hold. An available reward without a network gives the lock badge,
        // just as a network without a reward does.
        offered = ZNAdsManager::getInstance()->isRewardAvailable(PLACEMENT) &&
                  ZNSystemFunction().checkNetworkAvailable();
    }
    badge->setTexture(offered ? VIDEO_BADGE : LOCK_BADGE);
    badge->setTag(offered ? VIDEO_TAG : LOCK_TAG);
}

// The result refers into the scene's row and is not a copy, so it is valid as long as that row is.
const engine::Rect& ToolLocks::coverageRectOf(Tool* tool) const {
    if (!_row.specialTag.empty() && tool->getToolTag() == _row.specialTag) {
        return _row.specialRect;
    }
    return _row.coverageRect;
}

// --- refusals --------------------------------------------------------------------------------------------

bool ToolLocks::touchTool(Tool* tool) const {
    if (tool == nullptr) {
        return true;
    }
    // One badge of any of the four kinds is enough to refuse, so the order does not matter here,
    // unlike in toolCanNotUse. A null tool counts as usable because there is nothing to refuse.
    for (int tag : {LOCK_TAG, VIDEO_TAG, PRICE_TAG, LEVEL_TAG}) {
        if (tool->getChildByTag(tag) != nullptr) {
            return false;
        }
    }
    return true;
}

void ToolLocks::toolCanNotUse(Tool* tool) {
    // The order of the tests is the order of precedence. A tool with both a video and a level
    // badge asks for its video first; once takeVideoBadgeOff has removed that badge, the next
    // touch reaches the level refusal. A price badge is refused in silence, even beside a level
    // badge.
    if (tool == nullptr || tool->getChildByTag(LOCK_TAG) != nullptr) {
        // A locked video tool while no video can be offered: nothing.
    } else if (tool->getChildByTag(VIDEO_TAG) != nullptr) {
        requestVideo(tool);
    } else if (tool->getChildByTag(PRICE_TAG) == nullptr && tool->getChildByTag(LEVEL_TAG) != nullptr) {
        refuseLevel(tool);
    }
    // A refused tool must not stay the router's saved tool: a later touch on nothing would refuse it again.
    ToolManager::getInstance()->clearSavedTool();
}

void ToolLocks::requestVideo(Tool* tool) {
    const std::string value = tool->getConfigData("reward");
    if (value.empty()) {
        return;
    }
    // Only one tool waits at a time, so a new request replaces the former one. The category is
    // kept beside the weak pointer because onRewardAdsPlayed matches a result by that name.
    _waitingTool.reset(tool);
    _waitingRequest = value;
    playEffect(UNLOCK_SOUND);
    if (engine::ParticleSystemQuad* burst = oneShotParticle(UNLOCK_PARTICLE)) {
        burst->setPosition(tool->getOriginDefault());
        tool->addChild(burst, BADGE_Z);
    }
    // The request is the scene's own: its outcome reaches this scene alone, and a video watched to the end
    // after the scene has gone still stores the tool's unlock. A scene gone within the 0.25 s asks for
    // nothing.
    NodeHelper* helper = NodeHelper::getInstance();
    DGLayer* layer = scene();
    engine::WeakPtr<DGLayer> owner = _scene;
    QVRewardAdsDelegate* listener = _listener;
    // The delayed call takes copies of the listener, the category and the weak scene pointer, and
    // does not touch this object, which may be gone by the time it runs.
    helper->delayInvoked(
        REQUEST_DELAY,
        [owner, listener, value] {
            ZNRewardManager* rewards = ZNRewardManager::getInstance();
            if (listener == nullptr) {
                rewards->showRewardAd(value, 0);
            } else if (owner.get() != nullptr) {
                rewards->showRewardAd(value, 0, listener,
                                      [value] { KVRManager::getInstance()->purchase(value, 0); });
            }
        },
        layer);
    if (_row.locksScreenForRequest && layer != nullptr) {
        helper->lockScreen(layer);
        // The lock ends after 1 s even when no result has come by then. The request goes out at
        // 0.25 s, so the lock covers that wait and the 0.75 s after it. A result that comes sooner
        // unlocks the screen earlier in onRewardAdsPlayed.
        layer->runAction(engine::Sequence::create(
            engine::DelayTime::create(REQUEST_LOCK_SECONDS),
            engine::CallFunc::create([layer] { NodeHelper::getInstance()->unlockScreen(layer); })));
    }
}

void ToolLocks::refuseLevel(Tool* tool) {
    const engine::Vec2 point = tool->convertToWorldSpace(centreOf(tool));
    if (_row.levelRefusalRises) {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        engine::Label* text =
            engine::Label::createWithTTF(LEVEL_REFUSAL, LEVEL_FONT, REFUSAL_TEXT_SIZE, engine::Size::ZERO,
                                         engine::TextHAlignment::CENTER, engine::TextVAlignment::BOTTOM);
        if (running == nullptr || text == nullptr) {
            return;
        }
        // Anchored at the middle of its lower edge, the text stands on the tool's centre and grows
        // upwards. The world point is used unconverted because the text hangs directly on the
        // running scene, so it is right as long as that scene is neither moved nor scaled.
        text->setAnchorPoint(engine::Vec2(0.5f, 0));
        text->setPosition(point);
        running->addChild(text);
        text->runAction(engine::Sequence::create(
            engine::EaseOut::create(engine::MoveBy::create(RISE_SECONDS, engine::Vec2(0, RISE)), RISE_EASE),
            engine::RemoveSelf::create()));
        return;
    }
    DGLayer* layer = scene();
    if (layer == nullptr) {
        return;
    }
    if (AchievementLayer* page = AchievementLayer::create(ACHIEVEMENT_LAYOUT, point)) {
        layer->addToUILayer(page, UI_POPUP_Z);
    }
}

// --- rewards ---------------------------------------------------------------------------------------------

void ToolLocks::toolPrecentCallback(Tool* tool, float share) {
    // A share of exactly 0.3 pays and 0.29 does not. The flag is tested here as well as in
    // payOnce, so strokes after the payment do not even ask the scene for its star counter.
    if (tool == nullptr || share < COVERAGE_SHARE || !tool->getPrecentEnable()) {
        return;
    }
    // Calling an empty std::function throws, so a scene that lent no star counter passes null, and
    // payOnce then uses the running scene's.
    payOnce(tool, tool->getReponsePos(), _starCounter ? _starCounter() : nullptr);
}

bool ToolLocks::payOnce(Tool* tool, const engine::Vec2& from, CoinLayer* counter) {
    if (tool == nullptr || !tool->getPrecentEnable()) {
        return false;
    }
    // The flag goes off before anything is paid, so a further call for the same tool, from the
    // coverage callback or from a scene's own step, returns false without counting or paying
    // again.
    tool->setPrecentEnable(false);
    LVManager::getInstance()->commitOperating();
    const int stars = KVRManager::getInstance()->getVGC(tool->getConfigData("coin"), 0);
    if (counter != nullptr) {
        counter->addCoinWithAction(stars, from, false);
    } else {
        CoinLayer::rewardInRunningScene(stars, from);
    }
    return true;
}

void ToolLocks::onRewardAdsPlayed(const std::string& /*placement*/, int code, bool skipped,
                                  const std::string& rewardName, int rewardIndex) {
    DGLayer* layer = scene();
    // This comes before the outcome is looked at, so a failed or skipped video does not leave the
    // screen locked.
    if (_row.locksScreenForRequest) {
        NodeHelper::getInstance()->unlockScreen(layer);
    }
    // The waiting tool's own request: its "reward" value and index 0. Any outcome of it ends the wait.
    Tool* waiting = _waitingTool.get();
    // All three must agree: the tool still exists, the index is 0 and the category is the one
    // asked for. A grid result with index 3 does not match even when its category does, and leaves
    // the wait as it is.
    const bool toolsRequest = waiting != nullptr && rewardIndex == 0 && rewardName == _waitingRequest;
    ZNAudioUtil* audio = ZNAudioUtil::getInstance();
    if (code == RewardCodes::REWARD_PLAYED || code == REWARD_PLAYED_AS_WELL) {
        if (skipped) {
            ZNSystemFunction().popAlertDialog(_row.skippedAlert.c_str(), "");
        } else {
            if (_row.resumesMusic) {
                audio->resumeBackgroundMusic();
            }
            playEffect(GOT_SOUND);
            KVRManager::getInstance()->purchase(rewardName, rewardIndex);
            if (_row.hasItemGrid && _refreshGrid) {
                _refreshGrid();
            }
            // The purchase above is stored for every video watched to the end. What follows
            // depends on who asked: the waiting tool loses its badge, while a result with another
            // index goes to the item grid. An unmatched result with index 0 is stored and does
            // nothing more.
            if (toolsRequest) {
                takeVideoBadgeOff(waiting);
            } else if (_row.hasItemGrid && rewardIndex != 0 && _chooseRewardedItem) {
                _chooseRewardedItem(rewardName, rewardIndex);
            }
        }
    } else if (code == RewardCodes::REWARD_NOT_SHOWN) {
        ZNSystemFunction().popAlertDialog(NO_VIDEO_ALERT, "");
    }
    if (toolsRequest) {
        _waitingTool.reset();
        _waitingRequest.clear();
    }
    // This stands outside the branches, so the music also comes back after a skipped or failed
    // video.
    if (_row.resumesMusic) {
        audio->resumeBackgroundMusic();
    }
}

void ToolLocks::takeVideoBadgeOff(Tool* tool) {
    // The badge may carry either tag, since updateToolRewardLock can have turned it into the lock
    // badge between the request and the result.
    engine::Node* badge = tool->getChildByTag(VIDEO_TAG);
    if (badge == nullptr) {
        badge = tool->getChildByTag(LOCK_TAG);
    }
    if (badge == nullptr) {
        return;
    }
    // The list entry goes first, while the tool still holds the badge. After removeFromParent the
    // badge may be freed, and an entry left behind would be used again by onRewardAdsStateChanged.
    if (auto* sprite = dynamic_cast<engine::Sprite*>(badge)) {
        _videoBadges.eraseObject(sprite);  // the first equal entry
    }
    badge->removeFromParent();
}

void ToolLocks::onRewardAdsStateChanged() {
    if (_row.hasItemGrid && _refreshGrid) {
        _refreshGrid();
    }
    // Only texture and tag change in this loop, never the list itself, so iterating over it
    // directly is fine. A badge turned from lock to video makes its tool ask for a video at the
    // next touch.
    for (engine::Sprite* badge : _videoBadges) {
        updateToolRewardLock(badge);
    }
}

// Both functions keep the bare screen pointer, so they may be called only while the screen lives.
// Grid and adapter are looked up at each call, not captured here, so a grid made after this call
// is still found.
void lendItemGrid(ToolLocks::Scene* lent, MakeUpLayer* screen) {
    lent->refreshGrid = [screen] {
        if (GridView* grid = screen->getGridView()) {
            grid->refresh();
        }
    };
    lent->chooseRewardedItem = [screen](const std::string& category, long item) {
        rewardeditem::choose(screen->getGridAdapter(), category, item,
                             [screen](long place) { screen->itemClick(screen->getGridView(), place); });
    };
}
