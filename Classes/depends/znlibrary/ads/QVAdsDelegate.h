// The listener interface of the six events of the ads service, delivered on the engine thread by the ads
// facade (ZNAdsManager). Every handler has an empty default body. Listeners are never deleted through this
// interface, so its destructor is protected and not virtual. Its life token (DelegateLife) lets the
// registries tell when a listener has gone.
#pragma once

#include <string>

#include "depends/znlibrary/ads/DelegateLife.h"

class QVAdsDelegate : public DelegateLife {
  public:
    // `type` is an ADS_TYPE value: 3568 banner, 3569 interstitial, 3570 cross-promotion, 3571 rewarded video.
    virtual void onAdsLoaded(int /*type*/) {}
    virtual void onAdsLoadFailed(int /*type*/, std::string /*message*/) {}
    virtual void onAdsClicked(int /*type*/) {}
    virtual void onAdsExpanded(int /*type*/) {}
    virtual void onAdsCollapsed(int /*type*/) {}
    // A rewarded video of `placement` ended; `skipped` when the player did not watch it to the end. The ads
    // service always passes type 3571.
    virtual void onAdsRewarded(int /*type*/, std::string /*placement*/, int /*amount*/, bool /*skipped*/) {}

  protected:
    QVAdsDelegate() = default;
    QVAdsDelegate(const QVAdsDelegate&) = default;
    QVAdsDelegate& operator=(const QVAdsDelegate&) = default;
    ~QVAdsDelegate() = default;
};
