// The settings popup the map opens: the music and sound-effect switches (a check box is selected while its
// sound is off), one volume slider for both, the app's version, the platform SDK's user centre, a native
// ad while it is open. Switches are stored at once by the audio service; the volumes when the popup leaves
// the stage. The slider shows the music volume as a whole percent, rounded, so a stored volume reads back as
// the percent it was set at. The back key passes on to the screen below. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "depends/component/ui/StudioLayer.h"

namespace engine {
namespace ui {
class Slider;
}  // namespace ui
}  // namespace engine

class SettingLayer : public StudioLayer {
  public:
    using DismissCallback = std::function<void(std::string&)>;

    static constexpr const char* LAYOUT = "res/setting.csb";
    static constexpr int Z_ORDER = 200;

    // A new popup on `parent` at Z_ORDER, keeping the callback; nothing when it cannot be made.
    static void showInNode(engine::Node* parent, DismissCallback callback);
    ENGINE_CREATE_FUNC(SettingLayer)

    // Kept, never called by the popup.
    void setDismissCallback(DismissCallback callback) { _dismissCallback = std::move(callback); }

    bool init() override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Ended touches: "btn_close" plays "out" and then closes, "btn_regard" opens the user centre, the four
    // legal pages open theirs; every ended touch then sounds the close click.
    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    // "btn_music" and "btn_effect" switch their sound: selected off, unselected on (music then starts
    // the map's track).
    void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type) override;
    bool onBackKeyDown() override { return false; }
    // Does nothing.
    void kefuCSB() {}

    engine::ui::CheckBox* getMusicCheckBox() const { return _musicCheckBox; }
    engine::ui::CheckBox* getEffectCheckBox() const { return _effectCheckBox; }
    engine::ui::Slider* getVolumeSlider() const { return _volumeSlider; }

  protected:
    SettingLayer() = default;

  private:
    void hideLegalButtons();
    void showVersion();
    void readSwitches();
    void readVolume();
    void close();

    DismissCallback _dismissCallback;
    engine::ui::CheckBox* _musicCheckBox = nullptr;  // the layout's; owned by the root
    engine::ui::CheckBox* _effectCheckBox = nullptr;
    engine::ui::Slider* _volumeSlider = nullptr;
};
