// The game's one yes/no dialog: a layout screen (default "res/popup.csb") whose panel "Panel_1" pops in and
// whose buttons "btn_confirm" and "btn_cancel" close it: the panel fades, then flies to the hide position
// while shrinking, and 0.7 s after the tap the matching function runs and the dialog goes. At most one
// dialog is open at a time; a request while one is open (also while it closes) is dropped. Once closing has
// begun further taps are ignored. The dialog answers false to the back key, so the key reaches the screen
// below. Engine thread only.
#pragma once

#include <functional>
#include <string>

#include "depends/component/ui/PopupHelper.h"
#include "depends/component/ui/StudioLayer.h"
#include "engine/base/Geometry.h"

class PopDialog : public StudioLayer {
  public:
    using Callback = std::function<void()>;

    // Opens a dialog on parent at z-order 200 unless one is open: plays `animation` of the layout's
    // timeline once and pops the panel in. An empty layout path means "res/popup.csb". With an anchor the
    // panel flies back into the anchor's centre when it closes, else into the design centre.
    static void showInNode(engine::Node* parent, const std::string& animation, Callback yes,
                           engine::Node* anchorNode, Callback no, const std::string& layoutPath);
    // Removes the open dialog at once, without its closing animation and without running either function.
    static void clearDialog();
    // Null when the layout cannot be read or has no "Panel_1".
    static PopDialog* create(const std::string& layoutPath, engine::Node* anchorNode);

    virtual bool initWithLayout(const std::string& layoutPath, engine::Node* anchorNode);

    void setYesBtnCall(Callback yes) { _yesCallback = std::move(yes); }
    void setNoBtnCall(Callback no) { _noCallback = std::move(no); }
    void dialogShow(const std::string& animation);
    // Starts closing; the function of `yes` runs when the panel has flown away. Nothing once closing.
    void dialogClose(bool yes);
    bool isClosing() const { return _closing; }

    void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type) override;
    bool onBackKeyDown() override { return false; }

  protected:
    PopDialog() = default;

  private:
    void finishClosing(bool yes);

    engine::Vec2 _hidePosition;      // world space
    engine::Node* _panel = nullptr;  // "Panel_1" of the layout
    Callback _yesCallback;
    Callback _noCallback;
    bool _closing = false;

    // The open dialog: cleared when it closes, and empty once it is destroyed without closing.
    static PopupSlot<PopDialog> m_pPopDialog;
};
