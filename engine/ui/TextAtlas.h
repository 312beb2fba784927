// The character-map text widget: a string drawn from an atlas picture of equal cells (character-map label
// child). Its size is the label's.
#pragma once

#include <string>

#include "engine/nodes/LabelAtlas.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class TextAtlas : public Widget {
  public:
    ENGINE_CREATE_FUNC(TextAtlas)
    static TextAtlas* create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap);
    // A missing picture or bad cell size is logged and leaves the widget empty.
    void setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                     const std::string& startCharMap);
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    LabelAtlas* getLabel() const { return _label; }

  protected:
    TextAtlas() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    LabelAtlas* _label = nullptr;  // child
    std::string _text;
};

}  // namespace ui
}  // namespace engine
