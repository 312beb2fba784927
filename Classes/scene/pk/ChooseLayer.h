// The contest's venue chooser: an endless horizontal carousel of the five venues ("ui/pk/1..5.png", tags 1
// to 5) over a dimmed screen. The venue nearest the screen's centre shows at full size and the others
// shrink with their distance from it (down to 0.7); an item that leaves one end is moved to the other, so
// five buttons serve a row without end inside a 10,000,000-point container that starts at its middle.
// Venues the catalogue still locks carry a star-price badge and a grey tint. It opens with a 3 s spin,
// during which it cannot be dragged; a tap on any venue, locked or not, hands (tag, world centre, scale) to
// `selectCallback` (docs/game/contest.md). Engine thread only.
#pragma once

#include <functional>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Scene;
namespace ui {
class Button;
class ScrollView;
}  // namespace ui
}  // namespace engine

class ChooseLayer : public engine::Layer {
  public:
    using SelectCallback = std::function<void(int tag, engine::Vec2 worldPosition, float scale)>;

    static constexpr int ITEM_COUNT = 5;
    static constexpr float INNER_WIDTH = 10000000.0f;
    static constexpr float INNER_HEIGHT = 1136.0f;
    static constexpr float ITEM_Y_BELOW_MIDDLE = 230.0f;
    static constexpr float SPIN_PERCENT = 49.95f;
    static constexpr float SPIN_SECONDS = 3.0f;
    static constexpr const char* ENABLE_TOUCH_KEY = "EnableScrollTouchEvent";
    static constexpr const char* OPENING_SOUND = "sound/ui/Notification_blip.mp3";
    static constexpr const char* BADGE = "ui/public/lock_star_l.png";
    static constexpr const char* BADGE_DIGITS = "ui/public/lock_star_digit.png";
    static constexpr float MIN_SCALE = 0.7f;

    // Called on a tap that ends on a venue with its tag (1 to 5), its centre in world coordinates and its
    // scale at that moment; nothing is called while it is empty.
    SelectCallback selectCallback;

    // A built carousel handed to the release pool; null when it cannot be built.
    static ChooseLayer* create();
    // A new scene holding a new carousel.
    static engine::Scene* scene();

    bool init() override;
    // Places the container at its middle, starts the 3 s spin to 49.95 %, enables dragging 3 s later and
    // plays the opening sound.
    void onEnter() override;
    // Cancels a pending enabling of dragging.
    void onExit() override;

    // A venue's touch: only a touch that ends on it counts.
    void touchEvent(engine::Ref* sender, engine::ui::TouchEventType type);

    template <class T>
    static T clamp(T value, T low, T high) {
        if (value < low) {
            value = low;
        }
        if (value > high) {
            value = high;
        }
        return value;
    }

    // --- state, for the tests ------------------------------------------------------------------------------
    engine::ui::ScrollView* getScrollView() const { return _scrollView; }
    engine::ui::Button* getFirstItem() const { return _firstItem; }
    engine::ui::Button* getLastItem() const { return _lastItem; }
    float getLastContainerX() const { return _lastContainerX; }
    // The venue button of that tag (1 to 5), or null.
    engine::ui::Button* getItem(int tag) const;

  protected:
    ChooseLayer() = default;

  private:
    // Moves at most one item from one end of the row to the other (by the container's move since the last
    // event), then rescales every item by its distance from the screen's centre.
    void _udpateItemPositionAndScale();

    engine::ui::ScrollView* _scrollView = nullptr;  // child
    engine::ui::Button* _firstItem = nullptr;       // in the scroll view's container
    engine::ui::Button* _lastItem = nullptr;
    float _itemSpacing = 50.0f;
    float _lastContainerX = 0.0f;
};
