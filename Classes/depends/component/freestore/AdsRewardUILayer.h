// The free store's entry button ("res/btn_freestore.csb"): one button, "btn_freestore", that opens the store
// over the running scene. It plays "in" once and then "standby" for ever, and carries the pulsing hint when
// a video could be watched at once as it enters. Engine thread only.
#pragma once

#include "depends/component/ui/StudioLayer.h"

class AdsRewardUILayer : public StudioLayer {
  public:
    static constexpr int Z_ORDER = 200;

    // A button layer added to node at Z_ORDER; null (nothing added) when it cannot be built or node is null.
    static AdsRewardUILayer* showInNode(engine::Node* node);
    // A button layer, handed to the release pool; null when "res/btn_freestore.csb" cannot be read. The node
    // is not used.
    static AdsRewardUILayer* create(engine::Node* node);

    ~AdsRewardUILayer() override;

    void onEnter() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;

    virtual bool initWithNode(engine::Node* node);

  protected:
    AdsRewardUILayer() = default;
};
