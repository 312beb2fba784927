// Text field: string, placeholder and length limit, typed from code.
#include "engine/ui/TextField.h"

namespace engine {
namespace ui {

// Keeps a string, cuts it to a limit counted in UTF-8 characters, and shows it or the placeholder
// in a Text child. setString, insertText and the limit setters share the cut in setString, while
// deleteBackward shortens the string itself. A changed string ends in refresh, which updates the
// child and the widget's size. Events are reported by insertText and deleteBackward alone, after
// the new string is stored.
size_t utf8Length(const std::string& text) {
    size_t count = 0;
    for (unsigned char c : text) {
        if ((c & 0xC0) != 0x80) {
            ++count;
        }
    }
    return count;
}

// Cuts just before the first byte of the character after the last one wanted, so no sequence is
// split: "aéb" is 61 C3 A9 62, and a count of 2 cuts at index 3. Shorter texts come back whole.
std::string utf8Prefix(const std::string& text, size_t count) {
    size_t seen = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (seen == count) {
                return text.substr(0, i);
            }
            ++seen;
        }
    }
    return text;
}

TextField* TextField::create(const std::string& placeholder, const std::string& fontName, float fontSize) {
    TextField* field = create();
    if (field) {
        field->_display->setFontName(fontName);
        field->_display->setFontSize(fontSize);
        field->setPlaceHolder(placeholder);
    }
    return field;
}

bool TextField::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _display = Text::create();
    Node::addChild(_display, -1);
    setTouchEnabled(true);
    refresh();
    return true;
}

void TextField::setString(const std::string& text) {
    std::string cut = _maxLengthEnabled ? utf8Prefix(text, size_t(_maxLength)) : text;
    if (cut == _text) {
        return;
    }
    _text = cut;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text) {
    _placeholder = text;
    refresh();
}

void TextField::setMaxLengthEnabled(bool enabled) {
    _maxLengthEnabled = enabled;
    // Setting the string to itself applies the limit to the text already held; lifting the limit
    // later does not bring back what was cut.
    setString(_text);
}

void TextField::setMaxLength(int length) {
    _maxLength = length < 0 ? 0 : length;
    setString(_text);
}

void TextField::insertText(const std::string& text) {
    std::string before = _text;
    setString(_text + text);
    // At the limit the cut gives back the old text, and nothing is reported.
    if (_text != before) {
        report(EventType::INSERT_TEXT);
    }
}

void TextField::deleteBackward() {
    size_t length = utf8Length(_text);
    if (length == 0) {
        return;
    }
    _text = utf8Prefix(_text, length - 1);
    refresh();
    report(EventType::DELETE_BACKWARD);
}

void TextField::report(EventType type) {
    if (_eventCallback) {
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

void TextField::refresh() {
    if (!_display) {
        return;
    }
    bool empty = _text.empty();
    _display->setString(empty ? _placeholder : _text);
    _display->setOpacity(empty ? 128 : 255);
    updateContentSize();
}

Size TextField::getVirtualRendererSize() const {
    return _display ? _display->getContentSize() : Size::ZERO;
}

void TextField::onSizeChanged() {
    if (_display) {
        _display->setPosition(getContentCentre());
    }
}

}  // namespace ui
}  // namespace engine
