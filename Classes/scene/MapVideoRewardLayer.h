// The popup the academy map shows after a completed free-gift video ("res/gift_star.csb"): a gift-box
// animation, and any button grants 10 stars through the scene's star counter (the wallet, with a log line,
// when the scene shows none), reports the success and closes. A popup that goes without its button (the back
// key passes through it, and the map leaves with it) pays the watched video's 10 stars straight to the
// wallet as it leaves the stage: the stars are paid exactly once either way. At most one is open; the class's
// popup slot names it and is cleared when it goes. A tap while it is closing grants nothing more. Engine
// thread only.
#pragma once

#include <functional>

#include "depends/component/ui/PopupHelper.h"
#include "depends/component/ui/StudioLayer.h"

class MapVideoRewardLayer : public StudioLayer {
  public:
    using CloseCallback = std::function<void()>;

    static constexpr const char* LAYOUT = "res/gift_star.csb";
    static constexpr int REWARD_STARS = 10;

    // With no popup open: a new one on `parent` at z-order 200, its entry played and the pop sound. Then,
    // in every case, the click sound. Answers the open popup (null when none could be made).
    static MapVideoRewardLayer* showInNode(engine::Node* parent, CloseCallback callback);
    // A popup handed to the release pool; null when the screen cannot be initialised.
    static MapVideoRewardLayer* create(engine::Node* parent, CloseCallback callback);
    // The open popup, or null.
    static MapVideoRewardLayer* getShown() { return m_pMapVideoRewardLayer.get(); }

    // The layout, the callback and the "got" node; `parent` is not used.
    virtual bool init(engine::Node* parent, CloseCallback callback);

    // "gift_in" once, then "gift_standby" looping.
    void showMapVideoRewardLayer();
    // The callback at once; the popup goes on the next engine step.
    void closeMapVideoRewardLayer();
    bool isClosing() const { return _closing; }

    // Any button's touch end: closes, grants the stars, reports "SuccessGiftBoxID".
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The back key goes on to the map.
    bool onBackKeyDown() override { return false; }
    // Leaving the stage unpaid (without its button), it pays the stars to the wallet.
    void onExit() override;
    bool isPaid() const { return _paid; }

  protected:
    MapVideoRewardLayer() = default;
    using StudioLayer::init;

  private:
    engine::Node* _gotNode = nullptr;  // "got" of the layout, which runs the closing step
    CloseCallback _closeCallback;
    bool _closing = false;
    bool _paid = false;  // the stars have been granted, by the button or as it left unpaid

    static PopupSlot<MapVideoRewardLayer> m_pMapVideoRewardLayer;
};
