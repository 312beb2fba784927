// The loading layer's ads: the ad gate, the six slots of the ads facade and the rewarded-video result.
#include "scene/LoadingLayerBase.h"

#include "depends/znlibrary/systemfunction/ZNSystemFunction.h"
#include "engine/base/WeakPtr.h"
#include "engine/scene/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "scene/LoadingScene.h"

LoadingLayerBase* LoadingLayerBase::_adInstance = nullptr;

namespace {

// An interstitial or a cross-promotion ad: one that covers the screen and holds the loading.
bool isFullScreen(int kind) {
    // Both bounds are exclusive and the test relies on the order of the enum values: 3570 passes
    // below ADS_TYPE_REWARDED, 3571 does not. Rewarded videos have their own path through
    // closeRewardAds.
    return kind > ADS_TYPE_BANNER && kind < ADS_TYPE_REWARDED;
}

SceneManager* manager() {
    return SceneManager::getInstance();
}

}  // namespace

bool LoadingLayerBase::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // Reached only after the engine's init succeeded, so a layer that failed never becomes
    // _adInstance and can be deleted by its creator.
    engine::setRetained(_adInstance, this);
    return true;
}

void LoadingLayerBase::resetState() {
    engine::setRetained(_adInstance, static_cast<LoadingLayerBase*>(nullptr));
}

void LoadingLayerBase::onAdsRewarded(int type, std::string placement, int amount, bool skipped) {
    if (type == ADS_TYPE_REWARDED) {
        closeRewardAds(placement, amount, skipped, SceneManager::REWARD_PLAYED);
    }
}

void LoadingLayerBase::showRewardAd(const std::string& name, long index) {
    ZNSystemFunction system;
    // Checked before anything is stored, so a call without a network leaves the earlier name and
    // index as they were.
    if (!system.checkNetworkAvailable()) {
        system.popAlertDialog("对不起，网络连接失败，请检查你的网络设置！.", "");
        return;
    }
    // The name and index must be stored before the video is asked for: closeRewardAds reads them
    // back for the event, and on a failed start it runs within this very call.
    setRewardName(name);
    setRewardIdx(index);
    if (!ZNAdsManager::getInstance()->showRewardAds(REWARD_PLACEMENT)) {
        closeRewardAds("", 0, false, SceneManager::REWARD_NOT_SHOWN);
    }
}

void LoadingLayerBase::closeRewardAds(const std::string& placement, int /*amount*/, bool skipped,
                                      SceneManager::RewardCode code) {
    engine::RetainGuard keep(this);  // a listener may let go of the last loading layer
    RewardAdsInfo info;
    info.placement = placement;
    info.skipped = skipped;
    info.code = code;
    info.rewardName = getRewardName();
    info.rewardIdx = getRewardIdx();
    // The listeners run before the slots and flags below change. After a video that showAd
    // started, a listener still finds isShowRewardingAds true, so a showAd from inside it returns
    // at once.
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(REWARD_EVENT, &info);
    unRegisterAdsCallback();
    manager()->setShowRewardingAds(false);
    manager()->setAdClose(true);
}

void LoadingLayerBase::showAd(ADS_TYPE kind, bool /*unused*/) {
    if (manager()->isShowRewardingAds()) {
        return;
    }
    // The slots are filled before the video is requested, so a report made during the request
    // already finds its handler.
    registerAdsCallback();
    if (kind == ADS_TYPE_REWARDED) {
        if (!ZNAdsManager::getInstance()->showRewardAds(REWARD_PLACEMENT)) {
            // A video that cannot start ends the request here: the next scene is cleared, no
            // loading scene is pushed and no "reward_callback" is sent, unlike in showRewardAd.
            manager()->setNextScene(nullptr);
            return;
        }
        manager()->setShowRewardingAds(true);
        manager()->setAdsShow();
        manager()->setAdClose(false);
    }
    if (getParent() == nullptr) {
        if (LoadingScene* scene = LoadingScene::create(SceneManager::loadingSceneCalls())) {
            // The layer goes into the scene before the push, so it enters the stage together with
            // that scene.
            scene->addLoadingLayer(this);
            manager()->pushLoaing(scene);
        }
    }
    // onEnter reads these two fields to choose the ad; the request stays set until onExit clears
    // it.
    _adKind = kind;
    _adRequested = true;
}

void LoadingLayerBase::registerAdsCallback() {
    // Each slot calls its handler on this layer while the layer lives.
    engine::WeakPtr<LoadingLayerBase> self(this);
    // One generic wrapper serves all six slots, whatever their arguments. It holds the layer
    // weakly, so a slot neither keeps the layer alive nor calls into a destroyed one.
    auto bound = [self](auto handler) {
        return [self, handler](auto... args) {
            if (LoadingLayerBase* layer = self.get()) {
                (layer->*handler)(args...);
            }
        };
    };
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    ads->loadedCallback = bound(&LoadingLayerBase::adsLoadedCallback);
    ads->loadFailedCallback = bound(&LoadingLayerBase::adsLoadFailedCallback);
    ads->clickedCallback = bound(&LoadingLayerBase::adsClickedCallback);
    ads->expandedCallback = bound(&LoadingLayerBase::adsExpandedCallback);
    ads->collapsedCallback = bound(&LoadingLayerBase::adsCollapsedCallback);
    ads->rewardedCallback = bound(&LoadingLayerBase::adsRewardedCallback);
}

void LoadingLayerBase::unRegisterAdsCallback() {
    ZNAdsManager* ads = ZNAdsManager::getInstance();
    ads->loadedCallback = nullptr;
    ads->loadFailedCallback = nullptr;
    ads->clickedCallback = nullptr;
    ads->expandedCallback = nullptr;
    ads->collapsedCallback = nullptr;
    ads->rewardedCallback = nullptr;
}

void LoadingLayerBase::adsLoadedCallback(int /*kind*/) {}

void LoadingLayerBase::adsLoadFailedCallback(int kind, const std::string& /*message*/) {
    if (isFullScreen(kind)) {
        // A failed ad will never report its closing, so the gate opens here; otherwise the loading
        // would go on waiting for it.
        manager()->setAdClose(true);
    }
}

void LoadingLayerBase::adsClickedCallback(int kind) {
    if (isFullScreen(kind)) {
        manager()->setAdClose(true);
    }
}

void LoadingLayerBase::adsExpandedCallback(int kind) {
    if (isFullScreen(kind)) {
        manager()->setAdClose(false);
        manager()->setAdsShow();
    } else if (kind == ADS_TYPE_REWARDED) {
        // This flag makes showAd return early until closeRewardAds clears it.
        manager()->setShowRewardingAds(true);
        manager()->setAdsShow();
        manager()->setAdClose(false);
    }
}

void LoadingLayerBase::adsCollapsedCallback(int kind) {
    // A rewarded video is passed over here: its gate opens in closeRewardAds, when the result
    // arrives.
    if (isFullScreen(kind)) {
        manager()->setAdClose(true);
        unRegisterAdsCallback();
    }
}

void LoadingLayerBase::adsRewardedCallback(const std::string& placement, int amount, bool skipped) {
    closeRewardAds(placement, amount, skipped, SceneManager::REWARD_PLAYED);
}

void LoadingLayerBase::onEnter() {
    engine::Layer::onEnter();
    // For a rewarded request neither branch below runs: showAd has already started the video and
    // shut the gate, and the result opens it.
    if (!_adRequested) {
        manager()->setAdClose(true);
        return;
    }
    if (_adKind == ADS_TYPE_INTERSTITIAL) {
        // The ad is started from an action, so it comes up when the layer's actions run and not in
        // the middle of onEnter. The gate is shut right after the ad is asked for.
        runAction(engine::Sequence::create(engine::CallFunc::create([] {
            ZNAdsManager::getInstance()->showFullAds("main");
            manager()->setAdClose(false);
        })));
    } else if (_adKind == ADS_TYPE_CROSSPROMO) {
        runAction(engine::Sequence::create(engine::CallFunc::create([] {
            ZNAdsManager::getInstance()->showCrosspromoAds();
            manager()->setAdClose(false);
        })));
    }
}

void LoadingLayerBase::onExit() {
    engine::Layer::onExit();
    unRegisterAdsCallback();
    // The request counts for one stay on the stage: a layer that enters again without a new showAd
    // opens the gate at once.
    _adRequested = false;
}
