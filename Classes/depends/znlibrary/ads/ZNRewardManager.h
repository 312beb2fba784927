// The rewarded-video manager: turns a request for a rewarded video into exactly one outcome, always on a
// later frame of the engine thread, and tells its listeners when the availability of item-unlock videos
// ("freeElement") changes. It listens to the ads facade for the rewarded event, which becomes the outcome
// only when it is the video of the request waiting for one (same placement); an event of a video it did not
// ask for (the free store's "freeShop", or one whose request has been answered) gives none. A request made
// with its requester is answered to that requester alone, and when the requester has gone (left the listeners
// or been destroyed) by then, a reward it was due goes to the request's lost-reward function instead.
// Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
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

    // Called with nothing when a request's video was watched to the end but its requester had gone.
    using LostReward = std::function<void()>;

    // Stores the request and asks for a video: "freeGift" and "freeDouble" play under their own names, every
    // other name as "freeElement". Without network, or without a video to show, the outcome (code 3 or 2)
    // comes on the next frame; otherwise it comes with the Java side's rewarded event for that placement.
    // Every outcome carries the name and index of its own request. This form answers every listener. There
    // is no timeout: a video that Java starts and never reports has no outcome, and a new request replaces a
    // request still waiting (whose video, if it reports, then answers the new one when the placements agree).
    void showRewardAd(std::string name, long index);
    // The same, answered to `requester` alone (a registered listener). When the requester has left the
    // listeners or been destroyed by the time the outcome is delivered, it hears nothing; `whenRequesterGone`
    // (if any) runs instead, once, when that outcome grants the reward (code 1, not skipped).
    void showRewardAd(std::string name, long index, QVRewardAdsDelegate* requester,
                      LostReward whenRequesterGone = nullptr);
    // Ends the waiting request with this outcome, delivered on the next frame (`amount` is not used). With no
    // request waiting, every listener hears it with the name and index stored last.
    void exitRewardAD(const std::string& placement, int amount, bool skipped, RewardCodes::RewardCode code);
    // Whether a request waits for its video's result.
    bool hasPendingRequest() const { return _pending.has_value(); }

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
    // A request waiting for its outcome.
    struct Request {
        std::string name;
        int64_t index = 0;
        std::string placement;
        QVRewardAdsDelegate* requester = nullptr;  // null: every listener hears the outcome
        std::weak_ptr<const void> requesterLife;
        LostReward whenRequesterGone;
    };

    void request(std::string name, long index, QVRewardAdsDelegate* requester, LostReward whenRequesterGone);
    // Delivers the request's outcome on the engine thread's next frame.
    void postOutcome(Request answered, const std::string& placement, bool skipped,
                     RewardCodes::RewardCode code);
    void deliver(const Request& answered, const std::string& placement, bool skipped,
                 RewardCodes::RewardCode code);
    // Re-reads the availability of "freeElement" after a loaded or failed rewarded-video event.
    void refreshAvailability(int type);

    std::optional<Request> _pending;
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
