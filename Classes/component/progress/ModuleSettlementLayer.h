// The popup that closes every activity module ("res/award.csb"): it offers 2 or 3 stars, and, while a
// rewarded video may be offered, a second way that doubles them after a watched video. Collecting flies the
// stars into the scene's star counter (or credits the wallet when there is none), closes the popup 0.5 s
// later and then runs the scene's finish function. One popup at a time; a popup pays once and runs its
// finish function once, whatever the taps. From its build on it is the only listener of rewarded-video
// outcomes (the scene below hears none). The back key is not consumed. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "depends/component/ui/PopupHelper.h"
#include "depends/component/ui/StudioLayer.h"
#include "depends/znlibrary/ads/QVRewardAdsDelegate.h"

class ModuleSettlementLayer : public StudioLayer, public QVRewardAdsDelegate {
  public:
    using FinishCallback = std::function<void()>;

    // Shows the popup on parent at z 200 unless one is shown (a second call keeps the first popup and its
    // function); plays "sound/ui/bt_pop.mp3" in every case and answers the popup shown.
    static ModuleSettlementLayer* showInNode(engine::Node* parent, FinishCallback callback);
    // A popup handed to the release pool; null when the layout screen cannot be initialised.
    static ModuleSettlementLayer* create(engine::Node* parent, FinishCallback callback);
    // No longer a rewarded-video listener.
    ~ModuleSettlementLayer() override;

    // The layout, the result node "bg", the listener list taken over, the stars drawn (2 or 3).
    virtual bool initWithParent(engine::Node* parent, FinishCallback callback);
    void onRewardAdsStateChanged() override;
    void onRewardAdsPlayed(const std::string& placement, int code, bool skipped,
                           const std::string& rewardName, int rewardIndex) override;

    // "award_in", then "award_standby" looping.
    void showModuleSettlementLayer();
    // The buttons of the offer, or the plain collect button.
    void updateUI();
    // The doubled state (only ever true): the buttons go, "award_getit" plays, a tap on "bg" collects.
    void closeModuleSettlementLayer(bool doubled);
    // Pays the stars (twice as many when doubled) and closes; only the first call does anything.
    void getCoin(bool doubled);
    void onResultNodeClicked(engine::Ref* sender, engine::ui::TouchEventType type);

    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    bool onBackKeyDown() override { return false; }
    void onEnter() override;
    void onExit() override;

  protected:
    ModuleSettlementLayer() = default;

  private:
    // A "freeDouble" video is ready, this is the ads edition, the remote switch "incentive_ad_2" is on, and
    // the stars are not doubled yet.
    bool isVideoOffered() const;
    void setShown(const char* name, bool shown);

    FinishCallback _finishCallback;
    engine::Node* _resultNode = nullptr;  // "bg" of the layout
    int _stars = 2;
    bool _doubled = false;
    bool _collecting = false;

    // The popup shown: cleared when it closes, and empty once it is destroyed without collecting.
    static PopupSlot<ModuleSettlementLayer> m_pModuleSettlementLayer;
};
