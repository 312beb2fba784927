// The button bar every scene puts on its UI layer, built from "res/btn_ui.csb" (the activities) or
// "res/btn_map_ui.csb" (the title and the map): its buttons' own actions (home behind the confirm dialog,
// rate us, privacy, more games, the preview and the photo frame), their click sounds, the fold and music
// check boxes, the level badge on "btn_lv", and every ended button touch handed on to the scene's delegate.
// With the preview mode on, "btn_next" starts as "btn_done": it starts the preview, in which a photos
// button takes a picture of the capture layers into a frame that saves it to the album or shares it; a
// successful share pays 20 stars at most once per 12-hour slot ("last_share_reward").
// Engine thread only. The most recently initialised bar receives the share results; a result that arrives
// after that bar has gone is dropped.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "depends/component/ui/StudioLayer.h"
#include "engine/base/WeakPtr.h"

namespace engine {
class Action;
class LayerColor;
class NodeGrid;
class RenderTexture;
class Sprite;
namespace ui {
class Button;
}
}  // namespace engine

class LVLayer;

class UIButtonLayer : public StudioLayer {
  public:
    using Delegate = std::function<void(engine::Ref* sender, engine::ui::TouchEventType type)>;
    using PreviewCallback = std::function<void(bool started)>;

    // The key of the last 12-hour slot in which a share paid its stars.
    static constexpr const char* SHARE_REWARD_KEY = "last_share_reward";
    static constexpr int SHARE_REWARD_STARS = 20;

    // A bar from the layout ("" for none: then it has no buttons at all), handed to the release pool; null
    // when the layout screen cannot be initialised.
    static UIButtonLayer* create(const std::string& layout, bool previewEnabled);
    // Gives back the logo, the badge and the capture, and stops receiving share results.
    ~UIButtonLayer() override;

    virtual bool initWithLayout(const std::string& layout, bool previewEnabled);

    virtual bool getPreviewEnable() const { return _previewEnabled; }
    virtual void setPreviewEnable(bool enabled) { _previewEnabled = enabled; }
    // The nodes the photo is taken of, in drawing order (not retained); the last also carries the logo.
    virtual std::vector<engine::Node*> getCaptureLayers() const { return _captureLayers; }
    virtual void setCaptureLayers(std::vector<engine::Node*> layers) { _captureLayers = std::move(layers); }
    // Told true when the preview starts and false when it has ended.
    virtual PreviewCallback getPreviewActionCallBack() const { return _previewCallback; }
    virtual void setPreviewActionCallBack(PreviewCallback callback) {
        _previewCallback = std::move(callback);
    }
    // The watermark of the photos; retained while set.
    virtual engine::Sprite* getLogo() const { return _logo; }
    virtual void setLogo(engine::Sprite* logo);
    // The level badge on "btn_lv"; retained while set.
    virtual LVLayer* getLVLayer() const { return _levelBadge; }
    virtual void setLVLayer(LVLayer* badge);

    // Hears every ended button touch (sender, 2) after the bar's own action.
    void setDelegate(Delegate delegate) { _delegate = std::move(delegate); }
    // Kept only: the timeline got the (empty) function held when the bar was initialised.
    void setLastFrameDelegate(std::function<void()> function) { _lastFrameDelegate = std::move(function); }

    // The layout timeline's animation of that name; nothing without a timeline.
    void playUIAction(const std::string& animation, bool loop);
    // The action on the layout's node of that name (depth first); nothing when there is none.
    void playUIAction(const std::string& nodeName, engine::Action* action);
    void stopUIAction(const std::string& nodeName);
    void playEnterAction();
    void playExitAction();
    void setButtonVisable(const std::string& name, bool visible);
    // Swings the reward button (the button with an empty name) twice.
    void playRewardBtnAnimate();

    // The preview and the photo frame.
    void initPreview();
    void showPreview();
    void hidePreview();
    void startCapture();
    void showPhotoFrame();
    void hidePhotoFrame();
    // A share result from the sharing service (any thread): a result above 0 pays the gift, once per slot,
    // on the engine thread.
    void initShareRewardUI(int result);
    // The current 12-hour slot: whole seconds since the epoch, through local time and back, / 43200.
    static int currentShareSlot();

    bool onBackKeyDown() override { return false; }
    void onEnter() override;
    void onExit() override;
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;

  protected:
    UIButtonLayer() = default;

  private:
    // Runs the first row of the button table that matches the name, with its sound.
    void runButtonRow(engine::ui::Button* button, const std::string& name);
    void showPlatformButtons();
    void addLevelBadge();
    void listenToShares();
    // Hands the result to the bar on the engine thread, unless the bar has gone by then. Any thread.
    static void postShareResult(engine::WeakPtr<UIButtonLayer> bar, int result);
    // Shows the gift popup for a result that earns it (engine thread).
    void payShareReward(int result);
    // The preview's last-frame steps at the end of "btn_out".
    void previewIn();
    void previewOut();
    // The page turn that closes the frame, then the interstitial of that placement.
    void turnPageAndClose(const char* placement);
    void savePhoto();
    void sharePhoto();
    // The frame layer when the frame is shown, else null.
    engine::Node* shownFrame() const;

    Delegate _delegate;
    std::function<void()> _lastFrameDelegate;
    engine::ui::Button* _photosButton = nullptr;  // child of the UI layer, with the preview mode on
    bool _previewEnabled = false;
    std::vector<engine::Node*> _captureLayers;
    PreviewCallback _previewCallback;
    engine::Sprite* _logo = nullptr;            // retained
    LVLayer* _levelBadge = nullptr;             // retained
    engine::LayerColor* _frameLayer = nullptr;  // the frame's nodes: valid while the frame is shown
    engine::NodeGrid* _pageGrid = nullptr;
    engine::ui::Button* _saveButton = nullptr;
    engine::ui::Button* _shareButton = nullptr;
    engine::RenderTexture* _capture = nullptr;  // retained
};
