// A screen built from a UI-editor layout: the layout's root on the UI layer at the visible size, its
// timeline running on the root (idle until a named animation is played), every button routed to
// onButtonClick and every check box to onCheckBoxClick, each followed by the widget's own click sound (a
// child named after the widget with "_Audio" appended, carrying an audio component of that name), an
// optional full-screen background picture, and the stay on the screen reported to analytics when the screen
// has an event mark. A layout that cannot be read leaves the screen without root or timeline; everything
// here then does nothing. Engine thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "depends/component/ui/DGLayer.h"
#include "engine/ui/CheckBox.h"
#include "engine/ui/Widget.h"

namespace engine {
class Sprite;
namespace ui {
class Timeline;
}
}  // namespace engine

class StudioLayer : public DGLayer {
  public:
    using TouchCallback = engine::ui::Widget::TouchCallback;
    using CheckBoxCallback = engine::ui::CheckBox::EventCallback;

    // A screen of the layout (read from its JSON form), handed to the release pool; null when the layer
    // cannot be initialised.
    static StudioLayer* createWithCSB(const std::string& file);
    // The same through initWithFile.
    static StudioLayer* create(const std::string& file);
    ~StudioLayer() override;

    // The full set-up: root at the visible size and laid out, buttons and check boxes routed, timeline
    // running. True also when the layout cannot be read (the screen stays empty).
    bool initWithCSBFile(const std::string& file);
    // The root on the UI layer only: no resize, no routing, no timeline.
    bool initWithFile(const std::string& file);

    engine::Node* getRootNode() const { return _rootNode; }
    engine::ui::Timeline* getActionTimeLine() const { return _timeline; }

    // First call: a sprite of the picture at 1.05 times its size at the design centre of the centred design
    // area, on the background layer. Later calls change its picture only.
    void setBackground(const std::string& path);
    // Replaces onCheckBoxClick in the routing of check boxes.
    void setCheckBoxCallback(CheckBoxCallback callback);
    // Wall-clock milliseconds: seconds * 1000 + microseconds / 1000.
    static int64_t systemTimeMillis();

    // Every button under node (node included) gets callback as its touch callback, or, when it is empty,
    // one that calls onClick.
    void setClickForBtns(engine::Node* node, TouchCallback callback);
    // Every check box under node (node included) gets callback as its check-box callback, or, when it is
    // empty, one that calls onCBClick.
    void setClickForCheckBoxs(engine::Node* node, CheckBoxCallback callback);
    // Only the direct children of node that are buttons get callback.
    void setBtnClickCall(engine::Node* node, TouchCallback callback);
    // Makes the check box of that name the all-audio switch: a tap switches all audio and then plays the
    // box's own click sound (or `sound`); the box shows selected while the sound is off.
    void setMusicClick(const std::string& name);
    void setMusicClick(const std::string& name, const std::string& sound);
    // Plays the node's own click sound when the all-audio and voice switches are on.
    void playEffectByNode(engine::Node* node);

    // The first node of that name under root (root first, then each child's whole subtree in child order),
    // cast to T (a pointer type: engine::ui::Button*, engine::Node*...); null when missing or of another
    // kind. A non-empty callback becomes the found widget's touch callback, in place of the layer's routing
    // and click sound (a check box keeps its check-box routing).
    template <class T>
    T findViewByName(engine::Node* root, const std::string& name, TouchCallback callback = nullptr) const {
        engine::Node* node = root ? root->findByName(name) : nullptr;
        T found = dynamic_cast<T>(node);
        if (found && callback) {
            if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) {
                widget->addTouchEventListener(std::move(callback));
            }
        }
        return found;
    }

    // The routing targets: onClick calls onButtonClick for every touch type and then, for ended touches,
    // the sender's click sound; onCBClick calls the check-box callback or onCheckBoxClick, then the sound.
    virtual void onClick(engine::Ref* sender, engine::ui::TouchEventType type);
    virtual void onCBClick(engine::Ref* sender, engine::ui::CheckBox::EventType type);
    // The screen's handlers; the defaults only log.
    virtual void onButtonClick(engine::Ref* sender, engine::ui::TouchEventType type);
    virtual void onCheckBoxClick(engine::Ref* sender, engine::ui::CheckBox::EventType type);

    virtual int64_t getKeepStartMillis() const { return _keepStartMillis; }
    virtual void setKeepStartMillis(int64_t millis) { _keepStartMillis = millis; }
    virtual std::string getEventMark() const { return _eventMark; }
    virtual void setEventMark(std::string mark) { _eventMark = std::move(mark); }

    // With an event mark: "Entered" (value: the mark) at every entry, "Remain-<mark>" (value: the seconds
    // of the stay) at every exit. Subclasses call these first on entry and last on exit.
    void onEnter() override;
    void onExit() override;

  protected:
    StudioLayer() = default;

  private:
    CheckBoxCallback _checkBoxCallback;
    engine::Node* _rootNode = nullptr;          // child of the UI layer
    engine::Sprite* _background = nullptr;      // child of the background layer
    engine::ui::Timeline* _timeline = nullptr;  // runs on the root, which owns it
    int64_t _keepStartMillis = 0;
    std::string _eventMark;
};
