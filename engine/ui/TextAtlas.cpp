// Character-map text widget.
#include "engine/ui/TextAtlas.h"

#include "engine/base/Log.h"

namespace engine {
namespace ui {

// Builds the label child from a character map and keeps the widget's content size in step with it.
// create goes through setProperty, which replaces the label, while setString changes the text of
// the label already there. Both end in updateContentSize, which takes the label's size from
// getVirtualRendererSize and then calls onSizeChanged to centre the label.
TextAtlas* TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                             int itemHeight, const std::string& startCharMap) {
    TextAtlas* atlas = create();
    if (atlas) {
        atlas->setProperty(text, charMapFile, itemWidth, itemHeight, startCharMap);
    }
    return atlas;
}

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth,
                            int itemHeight, const std::string& startCharMap) {
    _ignoreSize = true;
    _text = text;
    if (_label) {
        _label->removeFromParent();
        _label = nullptr;
    }
    // Just the first byte of startCharMap counts: "A" gives 65, and an empty string falls back to
    // '0', 48. The cast keeps bytes above 127 from turning negative.
    int start = startCharMap.empty() ? '0' : static_cast<unsigned char>(startCharMap[0]);
    _label = LabelAtlas::create(text, charMapFile, itemWidth, itemHeight, start);
    if (!_label) {
        log("The character map '%s' could not make a text atlas.", charMapFile.c_str());
    } else {
        _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        Node::addChild(_label, -1);
    }
    updateContentSize();
}

void TextAtlas::setString(const std::string& text) {
    _text = text;
    if (_label) {
        _label->setString(text);
    }
    updateContentSize();
}

Size TextAtlas::getVirtualRendererSize() const {
    return _label ? _label->getContentSize() : Size::ZERO;
}

void TextAtlas::onSizeChanged() {
    if (_label) {
        _label->setPosition(getContentCentre());
    }
}

}  // namespace ui
}  // namespace engine
