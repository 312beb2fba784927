// The check box: five pictures (background, background pressed, cross, background disabled, cross
// disabled) and a selected state. A tap (a touch released over it) flips the state and reports 0 SELECTED
// or 1 UNSELECTED to the event callback, after the touch callback's ENDED; setSelected from code reports
// nothing. Touch-enabled from creation.
#pragma once

#include <functional>
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class CheckBox : public Widget {
  public:
    enum class EventType { SELECTED = 0, UNSELECTED = 1 };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    ENGINE_CREATE_FUNC(CheckBox)
    static CheckBox* create(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    bool init() override;

    void loadTextures(const std::string& background, const std::string& backgroundSelected,
                      const std::string& cross, const std::string& backgroundDisabled,
                      const std::string& crossDisabled, TextureResType type = TextureResType::LOCAL);
    void setSelected(bool selected);
    bool isSelected() const { return _selected; }
    // One event callback; a new one replaces the old.
    void addEventListener(EventCallback callback) { _eventCallback = std::move(callback); }

    Picture* getCrossPicture() const { return _cross; }

  protected:
    CheckBox() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void onPressStateChanged() override;
    void releaseUpEvent() override;

    Picture* _background = nullptr;  // children
    Picture* _backgroundSelected = nullptr;
    Picture* _cross = nullptr;
    Picture* _backgroundDisabled = nullptr;
    Picture* _crossDisabled = nullptr;
    bool _selected = false;
    EventCallback _eventCallback;
};

}  // namespace ui
}  // namespace engine
