// The base of the loading layer: it ties the layer to the loading's ad gate (open at once when the layer
// enters with no ad of its own; held shut by an ad shown during the loading until it closes) and starts
// rewarded videos for any screen, reporting the result as the custom event "reward_callback" with a
// RewardAdsInfo that lives only during the dispatch. The newest loading layer stays alive in _adInstance
// until the next one replaces it. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "depends/znlibrary/ads/ZNAdsManager.h"
#include "engine/scene/Layer.h"
#include "scene/SceneManager.h"

// What a "reward_callback" listener receives; copy what you keep.
struct RewardAdsInfo {
    // The ads placement of the result; empty when no video was shown.
    std::string placement;
    bool skipped = false;
    SceneManager::RewardCode code = SceneManager::REWARD_NOT_SHOWN;
    // As given to showRewardAd.
    std::string rewardName;
    int64_t rewardIdx = 0;
};

class LoadingLayerBase : public engine::Layer, public QVAdsDelegate {
  public:
    // The custom event of a rewarded-video result.
    static constexpr const char* REWARD_EVENT = "reward_callback";
    // The placement of every rewarded video started here.
    static constexpr const char* REWARD_PLACEMENT = "freeElement";

    ENGINE_CREATE_FUNC(LoadingLayerBase)
    ~LoadingLayerBase() override = default;

    // Makes this layer _adInstance, holding one reference to it, and lets go of the one before.
    bool init() override;
    // Lets go of _adInstance, as at program start. The game never calls it; the test support does before
    // each test.
    static void resetState();

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(std::string name) { _rewardName = std::move(name); }
    virtual int64_t getRewardIdx() const { return _rewardIdx; }
    virtual void setRewardIdx(long index) { _rewardIdx = index; }
    // A rewarded result from the ads facade's listeners, for a caller that registers this layer with it.
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;

    // Starts a rewarded video of "freeElement" for `name` and `index`. Without a network: an alert and no
    // event. A video that cannot start: "reward_callback" with code 2 at once. A video that starts reports
    // through the ads facade's own listeners.
    void showRewardAd(const std::string& name, long index);
    // Sends "reward_callback" with the stored name and index, clears the ads facade's slots and opens the
    // ad gate. The amount is not carried.
    void closeRewardAds(const std::string& placement, int amount, bool skipped,
                        SceneManager::RewardCode code);
    // Asks for an ad during the coming loading (3569 interstitial, 3570 cross-promotion, 3571 rewarded
    // video), pushing a loading scene holding this layer when it has no parent yet. Nothing while a
    // rewarded video of a loading layer shows.
    void showAd(ADS_TYPE kind, bool unused);
    // Fill and clear the ads facade's six slots, bound to this layer.
    void registerAdsCallback();
    void unRegisterAdsCallback();
    void rewardCallbackCheck(float) {}

    void onEnter() override;
    void onExit() override;

    // The most recently made loading layer; null before the first.
    static LoadingLayerBase* getAdInstance() { return _adInstance; }

  protected:
    LoadingLayerBase() = default;

    void adsLoadedCallback(int kind);
    void adsLoadFailedCallback(int kind, const std::string& message);
    void adsClickedCallback(int kind);
    void adsExpandedCallback(int kind);
    void adsCollapsedCallback(int kind);
    void adsRewardedCallback(const std::string& placement, int amount, bool skipped);

    static LoadingLayerBase* _adInstance;  // retained

  private:
    std::string _rewardName;
    int64_t _rewardIdx = 0;
    int _adKind = 0;
    bool _adRequested = false;
};
