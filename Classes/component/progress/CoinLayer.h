// The star counter every play screen shows: a star with the wallet total beside it, built from a layout
// with the widget "star", the text atlas "star_digit" and the animations "star_in" and "star". Rewards fly
// into it, payments pop their amount above it, and any code finds the running scene's counter by its node
// name "CoinLayerCommonName". Its touch area and fly target are fixed when "star_in" ends. The flying star,
// the amount popup, the hint label and the particle belong to the running scene, not to the counter.
// Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

namespace engine {
class EventListenerTouchOneByOne;
namespace ui {
class TextAtlas;
}
}  // namespace engine

class CoinLayer : public StudioLayer {
  public:
    // The node name of every counter.
    static constexpr const char* COMMON_NAME = "CoinLayerCommonName";
    // The side of the touch area laid on the star, in points.
    static constexpr float TOUCH_WIDTH = 150.0f;
    static constexpr float TOUCH_HEIGHT = 50.0f;
    // Where the amount popup goes on the running scene unless a screen needs it higher.
    static constexpr int POPUP_Z_ORDER = 200;

    // A counter built from the layout (the game passes "res/star.csb"), handed to the release pool; null
    // when the screen cannot be initialised.
    static CoinLayer* create(const std::string& path);

    // The first counter under the running scene, depth first, that is shown (it and every ancestor
    // visible); null when there is none.
    static CoinLayer* findInRunningScene();
    // Pays a reward meant to fly into the running scene's counter: with a counter, addCoinWithAction(n,
    // point, false); without one the stars are credited to the wallet at once, with a log line, so they
    // are never lost. Nothing for n of 0 or less.
    static void rewardInRunningScene(int n, const engine::Vec2& point);

    // The screen from the layout, the total shown, the name set and "star_in" played; false only when the
    // screen cannot be initialised.
    virtual bool initWithLayout(const std::string& path);

    void onEnter() override;
    void onExit() override;

    // Plays the "star" pulse and shows the wallet total.
    void updateUI();
    // For n above 0: the amount popup, a star flying from point (world space) to the counter in 0.75 s,
    // which then fades for 0.25 s and updates the total (1.0 s after the call), and, unless alreadyCredited,
    // n added to the wallet at once. Nothing at all for n of 0 or less.
    void addCoinWithAction(int n, const engine::Vec2& point, bool alreadyCredited);
    // The amount popup (showAmountPopup) of n beside the star, not at point; a negative amount sounds the
    // payment.
    void showText(int n, const engine::Vec2& point);
    // The amount popup "res/get.csb" on the running scene at `zOrder` (placed by its layout): `quantity`
    // beside the star, or beside `picture` in the star's place when one is given; it goes at the end of its
    // "in". What every reward screen shows of what it gives.
    static void showAmountPopup(int quantity, const std::string& picture = "", int zOrder = POPUP_Z_ORDER);
    // The first-tap hint of a star-priced item at point: "去搜集更多星星吧!" when the wallet holds less than
    // the price, else "再次点击购买!"; it rises 150 points in 2 s and goes.
    void showConfirmText(int price, const engine::Vec2& point);
    // Plays "star_in"; nothing calls it.
    void show();
    // Does nothing.
    void hide();

    // Where reward stars fly to, in world space: the centre of "star" once "star_in" has ended, (0, 0)
    // before.
    const engine::Vec2& getFlyTarget() const { return _flyTarget; }

  protected:
    CoinLayer() = default;

  private:
    // Run once, when "star_in" reaches its last frame: the fly target and the touch area on the star.
    void setUpTouch();
    bool onStarTouched(const engine::Vec2& location);

    engine::ui::TextAtlas* _totalLabel = nullptr;  // "star_digit", owned by the layout
    engine::Vec2 _flyTarget;                       // world space
    engine::Rect _touchArea;                       // world space, fixed when "star_in" ends
};
