// The rewarded-video manager: placement choice, the request waiting for its video, failure outcomes, and the
// one-frame-later delivery to the request's listeners or to its requester.
#include "depends/znlibrary/ads/ZNRewardManager.h"

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/Log.h"
#include "engine/base/WeakPtr.h"
#include "engine/platform/EngineThread.h"

namespace {

constexpr const char* ITEM_PLACEMENT = "freeElement";
constexpr const char* NO_NETWORK_ALERT = "对不起，网络连接失败，请检查你的网络设置！";
constexpr const char* NO_VIDEO_ALERT = "视频暂时无法播放，请稍后再试！";

// "freeDouble" and "freeGift" play under their own names; every other request unlocks an item.
const char* placementFor(const std::string& name) {
    // The pointer returned here points into `name` and is good only while that string is alive and
    // unchanged. "freeGift" gives "freeGift"; a name such as "hat" gives "freeElement".
    if (name == "freeDouble" || name == "freeGift") {
        return name.c_str();
    }
    return ITEM_PLACEMENT;
}

}  // namespace

ZNRewardManager* ZNRewardManager::getInstance() {
    return InstanceSlot<ZNRewardManager, AtExit::FREE>::get([] { return new ZNRewardManager(); });
}

void ZNRewardManager::destroyInstance() {
    InstanceSlot<ZNRewardManager, AtExit::FREE>::drop();
}

ZNRewardManager::ZNRewardManager()
    : _rewardAvailable(ZNAdsManager::getInstance()->isRewardAvailable(ITEM_PLACEMENT)) {
    // Registered after the initial availability has been read, so later ads events are compared
    // with a real starting value and not with the default false.
    ZNAdsManager::getInstance()->addDelegate(this);
}

ZNRewardManager::~ZNRewardManager() {
    ZNAdsManager::getInstance()->removeDelegate(this);
}

void ZNRewardManager::showRewardAd(std::string name, long index) {
    request(std::move(name), index, nullptr, nullptr);
}

void ZNRewardManager::showRewardAd(std::string name, long index, QVRewardAdsDelegate* requester,
                                   LostReward whenRequesterGone) {
    request(std::move(name), index, requester, std::move(whenRequesterGone));
}

void ZNRewardManager::request(std::string name, long index, QVRewardAdsDelegate* requester,
                              LostReward whenRequesterGone) {
    // The stored name and index outlive the request: exitRewardAD() falls back on them when
    // nothing is waiting.
    setRewardName(name);
    setRewardIndex(index);
    if (_pending) {
        engine::log(
            "A rewarded video of \"%s\" is asked for while \"%s\" still waits for its result: the new "
            "request takes its place.",
            name.c_str(), _pending->name.c_str());
    }
    Request asked;
    // The placement is copied before `name` is moved on the next line, because placementFor() may
    // return a pointer into `name`.
    asked.placement = placementFor(name);
    asked.name = std::move(name);
    asked.index = index;
    asked.requester = requester;
    // The life token is taken now, while the requester is known to exist; deliver() tests it
    // before it touches the raw pointer.
    if (requester != nullptr) {
        asked.requesterLife = requester->lifeToken();
    }
    asked.whenRequesterGone = std::move(whenRequesterGone);
    // Stored before the checks below, since exitRewardAD() takes the request it answers from
    // _pending. The failure paths would otherwise answer with no requester and reach every
    // listener.
    _pending = std::move(asked);
    // A local copy, so the text stays valid if _pending is emptied or replaced during the calls
    // below.
    const std::string placement = _pending->placement;

    ZNSystemFunction system;
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog(NO_NETWORK_ALERT, "");
        exitRewardAD("", 0, true, RewardCodes::REWARD_NO_NETWORK);
        return;
    }
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    if (ads->isRewardAvailable(placement.c_str())) {
        // When the video starts, no outcome is made here: the request stays in _pending until
        // onAdsRewarded() reports the same placement.
        if (!ads->showRewardAds(placement.c_str())) {
            exitRewardAD("", 0, true, RewardCodes::REWARD_NOT_SHOWN);
        }
        return;
    }
    system.popAlertDialog(NO_VIDEO_ALERT, "");
    exitRewardAD("", 0, true, RewardCodes::REWARD_NOT_SHOWN);
}

void ZNRewardManager::exitRewardAD(const std::string& placement, int /*amount*/, bool skipped,
                                   RewardCodes::RewardCode code) {
    Request answered;
    if (_pending) {
        answered = std::move(*_pending);
        // Moving the value out leaves the optional engaged, so the reset is what ends the request.
        // It happens before delivery, so a listener may ask for another video from its handler
        // without replacing this one.
        _pending.reset();
    } else {
        // `requester` stays null in this branch, which makes deliver() send the outcome to every
        // listener.
        answered.name = getRewardName();
        answered.index = _rewardIndex;
    }
    postOutcome(std::move(answered), placement, skipped, code);
}

void ZNRewardManager::postOutcome(Request answered, const std::string& placement, bool skipped,
                                  RewardCodes::RewardCode code) {
    // The posted function may run after the manager has been destroyed; the weak pointer then
    // gives null and the outcome is dropped. The request is captured by value, so a newer one in
    // _pending cannot alter it.
    engine::WeakPtr<ZNRewardManager> self(this);
    engine::EngineThread::post([self, answered, placement, code, skipped]() {
        if (ZNRewardManager* manager = self.get()) {
            manager->deliver(answered, placement, skipped, code);
        }
    });
}

void ZNRewardManager::deliver(const Request& answered, const std::string& placement, bool skipped,
                              RewardCodes::RewardCode code) {
    // Requests keep a 64-bit index while the listener interface takes an int, so only values
    // within int range arrive unchanged.
    const int index = static_cast<int>(answered.index);
    if (answered.requester == nullptr) {
        dispatchDelegateEvent(&QVRewardAdsDelegate::onRewardAdsPlayed, placement, static_cast<int>(code),
                              skipped, answered.name, index);
        return;
    }
    // The token is tested first because the address of a destroyed requester could be reused by a
    // new listener, which hasDelegate() alone would accept. hasDelegate() then rules out a
    // requester that is alive but has left the listeners.
    if (!answered.requesterLife.expired() && hasDelegate(answered.requester)) {
        answered.requester->onRewardAdsPlayed(placement, static_cast<int>(code), skipped, answered.name,
                                              index);
        return;
    }
    // Code 1 with `skipped` false runs the function. Code 1 with `skipped` true, or code 2 or 3,
    // owes no reward and ends silently.
    if (code == RewardCodes::REWARD_PLAYED && !skipped && answered.whenRequesterGone) {
        engine::log(
            "The rewarded video \"%s\" ended after the screen that asked for it had gone: its reward "
            "is paid without it.",
            answered.name.c_str());
        answered.whenRequesterGone();
    }
}

void ZNRewardManager::onAdsRewarded(int type, std::string placement, int amount, bool skipped) {
    if (type != ADS_TYPE_REWARDED) {
        return;
    }
    // Suppose a request for "hat" waits as "freeElement": a report for "freeShop" is ignored and
    // the request goes on waiting. After the matching report _pending is empty, so a repeat of it
    // stops here too.
    if (!_pending || _pending->placement != placement) {
        // The free store's own videos, or a second report of one already answered.
        engine::log("A rewarded video of \"%s\" ended that no request waits for: no outcome.",
                    placement.c_str());
        return;
    }
    exitRewardAD(placement, amount, skipped, RewardCodes::REWARD_PLAYED);
}

void ZNRewardManager::onAdsLoaded(int type) {
    refreshAvailability(type);
}

// A failed load can end availability just as a finished load can begin it, so both events lead to
// the same check.
void ZNRewardManager::onAdsLoadFailed(int type, std::string /*message*/) {
    refreshAvailability(type);
}

void ZNRewardManager::refreshAvailability(int type) {
    if (type != ADS_TYPE_REWARDED) {
        return;
    }
    // The event says only that something changed for rewarded videos, not for which placement, so
    // the state is asked for again.
    const bool available = ZNAdsManager::getInstance()->isRewardAvailable(ITEM_PLACEMENT);
    if (available != getRewardAvailable()) {
        // Stored before the listeners are told, so a handler that calls getRewardAvailable() reads
        // the new value. An unchanged value sends no event.
        setRewardAvailable(available);
        dispatchDelegateEvent(&QVRewardAdsDelegate::onRewardAdsStateChanged);
    }
}
