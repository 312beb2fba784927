// The rewarded-video manager: turns a request for a rewarded video into exactly one outcome for its
// listeners, always on a later frame of the engine thread, and tells them when the availability of
// item-unlock videos
// ("freeElement") changes. It listens to the ads facade for the rewarded event. Engine thread only.
#pragma once

#include <cstdint>
#include <string>

#include "depends/znlibrary/ads/DelegateManager.h"
#include "depends/znlibrary/ads/QVAdsDelegate.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"
#include "depends/znlibrary/ads/RewardCodes.h"
#include "engine/base/Ref.h"

class ZNRewardManager : public engine::Ref,
                        public QVAdsDelegate,
                        public DelegateManager<QVRewardAdsDelegate> {
  public:
    // The single instance: built on the first call, destroyed at process exit.
    static ZNRewardManager* getInstance();
    // Destroys the instance; the next getInstance() builds a new one. The game never calls it; the test
    // support does before each test.
    static void destroyInstance();

    // Reads the availability of "freeElement" and listens to the ads facade until destroyed. getInstance() is
    // the game's manager; a separate one is for a test that needs a fresh state.
    ZNRewardManager();
    ~ZNRewardManager() override;
    ZNRewardManager(const ZNRewardManager&) = delete;
    ZNRewardManager& operator=(const ZNRewardManager&) = delete;

    // Stores the request and asks for a video. Without network, or without a video to show, the outcome
    // (code 3 or 2) comes on the next frame; otherwise it comes with the Java side's rewarded event. There is
    // no timeout: a video that Java starts and never reports has no outcome.
    void showRewardAd(std::string name, long index);
    // Posts the outcome: its listeners hear it on the next frame, with the name and index stored by then.
    void exitRewardAD(const std::string& placement, int amount, bool skipped, RewardCodes::RewardCode code);

    void onAdsLoaded(int type) override;
    void onAdsLoadFailed(int type, std::string message) override;
    void onAdsRewarded(int type, std::string placement, int amount, bool skipped) override;

    virtual std::string getRewardName() const { return _rewardName; }
    virtual void setRewardName(std::string name) { _rewardName = std::move(name); }
    virtual long getRewardIndex() const { return static_cast<long>(_rewardIndex); }
    virtual void setRewardIndex(long index) { _rewardIndex = index; }
    virtual bool getRewardAvailable() const { return _rewardAvailable; }
    virtual void setRewardAvailable(bool available) { _rewardAvailable = available; }

  private:
    // Re-reads the availability of "freeElement" after a loaded or failed rewarded-video event.
    void refreshAvailability(int type);

    std::string _rewardName;
    int64_t _rewardIndex = 0;
    bool _rewardAvailable = false;
};

// The record of one reward; nothing in the game makes one.
class RewardData : public engine::Ref {
  public:
    virtual std::string getName() const { return _name; }
    virtual void setName(std::string name) { _name = std::move(name); }
    virtual long getIndex() const { return static_cast<long>(_index); }
    virtual void setIndex(long index) { _index = index; }
    virtual std::string getProductID() const { return _productId; }
    virtual void setProductID(std::string id) { _productId = std::move(id); }
    virtual bool getSkip() const { return _skip; }
    virtual void setSkip(bool skip) { _skip = skip; }
    virtual RewardCodes::RewardCode getResultCode() const { return _resultCode; }
    virtual void setResultCode(RewardCodes::RewardCode code) { _resultCode = code; }

  private:
    std::string _name;
    int64_t _index = 0;
    std::string _productId;
    bool _skip = false;
    RewardCodes::RewardCode _resultCode = RewardCodes::REWARD_NOT_SHOWN;
};
