// The text widget: a string drawn by a TTF label child, with font file and size, colour, an optional fixed
// area (the label's box) and alignment. With content adapting (the default) the widget's size is the text's
// size; with ignoreContentAdaptWithSize(false) it keeps its set size and the text is laid out in that area.
// A font that cannot be read leaves the text empty on screen (the label logs it) but keeps the string.
#pragma once

#include <string>

#include "engine/nodes/Label.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Text : public Widget {
  public:
    ENGINE_CREATE_FUNC(Text)
    static Text* create(const std::string& text, const std::string& fontName, float fontSize);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // A font file path (".ttf"); any other name uses the system font.
    void setFontName(const std::string& name);
    const std::string& getFontName() const { return _fontName; }
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const { return _textColor; }
    // A zero area follows the text.
    void setTextAreaSize(const Size& size);
    const Size& getTextAreaSize() const { return _areaSize; }
    void setTextHorizontalAlignment(TextHAlignment alignment);
    TextHAlignment getTextHorizontalAlignment() const { return _hAlignment; }
    void setTextVerticalAlignment(TextVAlignment alignment);
    TextVAlignment getTextVerticalAlignment() const { return _vAlignment; }
    Label* getLabel() const { return _label; }

  protected:
    Text() = default;
    Size getVirtualRendererSize() const override;
    void onSizeChanged() override;
    void rebuildLabel();

    Label* _label = nullptr;  // child
    std::string _text;
    std::string _fontName;
    float _fontSize = 20.0f;
    Color4B _textColor = Color4B::WHITE;
    Size _areaSize;
    TextHAlignment _hAlignment = TextHAlignment::LEFT;
    TextVAlignment _vAlignment = TextVAlignment::TOP;
};

}  // namespace ui
}  // namespace engine
