// The one-time count-down gift ("res/countdown.csb"): a button showing the time left of a 24-hour count-down
// that starts the first time the layer refreshes; the button opens a gift bag
// ("res/quantity_countdown_bag.csb") whose get button, once the time is over, unlocks three fixed catalogue
// items, shows them one second apart
// ("res/get.csb") and removes the layer with the last. After the claim the gift never shows again.
// The bag sits on the running scene and reaches the layer only through a weak reference, so it never
// touches a layer that has gone. Engine thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/WeakPtr.h"

namespace engine {
namespace ui {
class Timeline;
}
}  // namespace engine

class CountDownRewardLayer : public StudioLayer {
  public:
    // Stored: true once the gift is claimed (default false); the count-down's start in whole seconds since
    // the epoch, as decimal text ("0": not started).
    static constexpr const char* GET_FLAG_KEY = "KEY_COUNT_DOWN_GET_FLAG";
    static constexpr const char* RECORD_KEY = "KEY_COUNT_DOWN_RECORD";
    static constexpr int64_t COUNT_DOWN_SECONDS = 86400;
    static constexpr int Z_ORDER = 100;
    // The catalogue ids of the gift, in the order they are shown.
    static const std::vector<std::string>& getGiftItems();

    // Null once the gift is claimed (or without a parent); else a new layer on parent at Z_ORDER, its
    // entry animation played with the pop sound. The int is not used.
    static CountDownRewardLayer* showInNode(engine::Node* parent, int unused);
    // A layer handed to the release pool; neither argument is used. Null when the screen cannot be
    // initialised.
    static CountDownRewardLayer* create(engine::Node* parent, int unused);

    virtual bool init(engine::Node* parent, int unused);

    // Plays "btn_in" once.
    void showCountDownRewardLayer();
    // The 0.1 s timer's step: starts the count-down when it has not started, shows the time left on the
    // layer and the open bag, or, once more than 86400 s have passed, hides the time, stops the timer, puts
    // the hint hand on the button and enables the bag's get button.
    void refreshCountDownUI(float unused);
    // "hh:mm:ss", two digits each at least (hours above 99 keep all their digits).
    static std::string getTimeString(int64_t seconds);
    // Stores now as the count-down's start and flushes.
    static void updateCountDownRecord();
    // Opens the bag on the running scene (an interstitial ad and the click sound first); nothing while a
    // bag is open.
    void showCountDownRewardAnimation();
    // The bag's "btn_close" and "btn_get", ended touches only.
    void onCountDownBagButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    // Plays the bag's "out" and then removes it; the count-down goes on.
    void removeCountDownBag();
    // One received item on the running scene: its picture, the quantity "1", removed when "in" ends.
    void showGetAnimation(const std::string& picture);

    // The open bag's root, or null.
    engine::Node* getBag() const { return _bag.get(); }
    bool isTimeOver() const { return _timeOver; }

    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // The layer leaves the back key to the screens below.
    bool onBackKeyDown() override { return false; }

  protected:
    CountDownRewardLayer() = default;
    // Keeps the base's init() in sight beside the build step above.
    using StudioLayer::init;

  private:
    // Unlocks the gift's items, schedules their pictures (the layer goes with the last), stores the claim
    // and closes the bag.
    void claimGift();
    // Plays "out" on the bag and removes it at its end; after a claim the layer's button takes no more
    // touches.
    void closeBag(bool claimed);
    // Shows or hides the time on a layout ("count" and "name_bg").
    void showTime(engine::Node* root, bool shown, const std::string& text);

    engine::WeakPtr<engine::Node> _bag;                  // on the running scene while open
    engine::WeakPtr<engine::ui::Timeline> _bagTimeline;  // runs on the bag
    bool _bagClosing = false;
    bool _timeOver = false;
    bool _claimed = false;
};
