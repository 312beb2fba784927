// The listener interface of rewarded-video outcomes, delivered on the engine thread by the rewarded-video
// manager (ZNRewardManager). Every handler has an empty default body. Listeners are never deleted through
// this interface, so its destructor is protected and not virtual. Its life token (DelegateLife) lets the
// registries tell when a listener has gone.
#pragma once

#include <string>

#include "depends/znlibrary/ads/DelegateLife.h"

class QVRewardAdsDelegate : public DelegateLife {
  public:
    // The availability of rewarded videos for item unlocks (placement "freeElement") changed.
    virtual void onRewardAdsStateChanged() {}
    // The outcome of a request: `code` is a RewardCodes::RewardCode (1 played, the reward due only when
    // `skipped` is false; 2 no video shown; 3 no network), with the name and index of the last request.
    virtual void onRewardAdsPlayed(const std::string& /*placement*/, int /*code*/, bool /*skipped*/,
                                   const std::string& /*rewardName*/, int /*rewardIndex*/) {}

  protected:
    QVRewardAdsDelegate() = default;
    QVRewardAdsDelegate(const QVRewardAdsDelegate&) = default;
    QVRewardAdsDelegate& operator=(const QVRewardAdsDelegate&) = default;
    ~QVRewardAdsDelegate() = default;
};
