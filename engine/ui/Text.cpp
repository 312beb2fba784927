// Text widget: keeps the label child in step with the string, font, area and alignment.
#include "engine/ui/Text.h"

namespace engine {
namespace ui {

// Shows a string through one label child and keeps the widget's size in step with it. The fields
// hold the wanted text, font, colour, box and alignment, and rebuildLabel makes the label from
// them. A new font name or size rebuilds the label, while other changes are passed to the existing
// one. The label can be null after a failed creation, so setters store their value first and the
// next rebuild picks it up.
Text* Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    // The fields are set before init so that init builds the one label with them.
    Text* widget = new Text();
    widget->_text = text;
    widget->_fontName = fontName;
    widget->_fontSize = fontSize;
    if (widget->init()) {
        widget->autorelease();
        return widget;
    }
    // Not yet handed to autorelease, so it is deleted directly.
    delete widget;
    return nullptr;
}

bool Text::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    rebuildLabel();
    return true;
}

void Text::rebuildLabel() {
    if (_label) {
        _label->removeFromParent();
        // Cleared at once, since removal may have dropped the label's last reference.
        _label = nullptr;
    }
    // An automatically sized text uses the area size as its box; a fixed one uses its custom size.
    Size box = _ignoreSize ? _areaSize : _customSize;
    _label = Label::createWithSystemFont(_text, _fontName, _fontSize, box, _hAlignment, _vAlignment);
    if (!_label) {
        updateContentSize();
        return;
    }
    _label->setTextColor(_textColor);
    _label->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    Node::addChild(_label, -1);
    updateContentSize();
}

Size Text::getVirtualRendererSize() const {
    return _label ? _label->getContentSize() : Size::ZERO;
}

void Text::onSizeChanged() {
    if (_label) {
        _label->setPosition(getContentCentre());
        // Only a fixed size is pushed down to the label. In automatic mode the size comes from the
        // label, and writing it back as a box would confine later, longer text.
        if (!_ignoreSize && _label->getDimensions() != _contentSize) {
            _label->setDimensions(_contentSize.width, _contentSize.height);
        }
    }
}

void Text::setString(const std::string& text) {
    if (text == _text) {
        return;
    }
    _text = text;
    if (_label) {
        _label->setString(text);
    }
    updateContentSize();
}

void Text::setFontName(const std::string& name) {
    if (name == _fontName) {
        return;
    }
    _fontName = name;
    rebuildLabel();
}

void Text::setFontSize(float size) {
    // The negated test rejects zero, negative sizes and NaN alike.
    if (size == _fontSize || !(size > 0.0f)) {
        return;
    }
    _fontSize = size;
    rebuildLabel();
}

void Text::setTextColor(const Color4B& color) {
    _textColor = color;
    if (_label) {
        _label->setTextColor(color);
    }
}

void Text::setTextAreaSize(const Size& size) {
    _areaSize = size;
    if (size != Size::ZERO) {
        // A real area makes the size fixed, and the copy in _customSize lets a later rebuildLabel
        // choose the same box.
        _ignoreSize = false;
        _customSize = size;
    }
    if (!_label) {
        rebuildLabel();
        return;
    }
    // The label keeps its font; only its box changes.
    const Size box = _ignoreSize ? _areaSize : _customSize;
    _label->setDimensions(box.width, box.height);
    updateContentSize();
}

void Text::setTextHorizontalAlignment(TextHAlignment alignment) {
    _hAlignment = alignment;
    if (_label) {
        _label->setHorizontalAlignment(alignment);
    }
}

void Text::setTextVerticalAlignment(TextVAlignment alignment) {
    _vAlignment = alignment;
    if (_label) {
        _label->setVerticalAlignment(alignment);
    }
}

}  // namespace ui
}  // namespace engine
