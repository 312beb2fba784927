// Button: picture switching by state, pressed zoom and the title.
#include "engine/ui/Button.h"

#include "engine/ui/Text.h"

namespace engine {
namespace ui {

// Each channel is 166 of 255, about 65 percent, so the normal picture keeps its hues and is only
// darkened.
const Color3B Button::DISABLED_TINT(166, 166, 166);

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    // create() has already run init(), so the three pictures exist by the time the loaders use
    // them.
    if (button) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

// The pictures do not exist until the base init has passed, which is why the size and state hooks
// below tolerate null pictures. The closing onPressStateChanged() leaves only the normal picture
// visible.
bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _normal = Picture::create();
    _pressed = Picture::create();
    _disabled = Picture::create();
    for (Picture* picture : {_normal, _pressed, _disabled}) {
        // Order -2 keeps the pictures under the title at -1, and both under children added at 0 or
        // above.
        Node::addChild(picture, -2);
    }
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

void Button::loadTextureNormal(const std::string& file, TextureResType type) {
    _normal->setPicture(file, type == TextureResType::PLIST);
    // Only the normal picture sets the button's size, so the pressed and disabled loaders skip
    // this step.
    updateContentSize();
    onPressStateChanged();
}

void Button::loadTexturePressed(const std::string& file, TextureResType type) {
    _pressed->setPicture(file, type == TextureResType::PLIST);
    // Having a picture or not decides what is shown, so loading one while the button is held must
    // choose again.
    onPressStateChanged();
}

void Button::loadTextureDisabled(const std::string& file, TextureResType type) {
    _disabled->setPicture(file, type == TextureResType::PLIST);
    onPressStateChanged();
}

void Button::setPressedActionEnabled(bool enabled) {
    _pressedActionEnabled = enabled;
    onPressStateChanged();
}

void Button::setZoomScale(float scale) {
    _zoomScale = scale;
    onPressStateChanged();
}

// The size comes from the normal picture, else from the title, else from the custom size.
Size Button::getVirtualRendererSize() const {
    if (_normal && _normal->hasPicture()) {
        return _normal->getPictureSize();
    }
    return _title ? _title->getContentSize() : _customSize;
}

void Button::onSizeChanged() {
    for (Picture* picture : {_normal, _pressed, _disabled}) {
        if (picture) {
            picture->fitTo(_contentSize);
        }
    }
    if (_title) {
        _title->setPosition(getContentCentre());
    }
}

Picture* Button::getShownPicture() const {
    for (Picture* picture : {_normal, _pressed, _disabled}) {
        if (picture && picture->isVisible()) {
            return picture;
        }
    }
    return nullptr;
}

// Resets every picture, then shows exactly one. Disabled or not bright wins over highlighted.
// Without the reset, the tint or zoom of the previous state would stay on the normal picture; the
// disabled one is never tinted or zoomed here. Until init() has made the pictures it does nothing.
void Button::onPressStateChanged() {
    if (!_normal) {
        return;
    }
    bool disabled = !_enabled || !_bright;
    bool pressed = !disabled && _highlighted;
    _normal->setVisible(false);
    _pressed->setVisible(false);
    _disabled->setVisible(false);
    _normal->setScale(1.0f);
    _normal->setColor(Color3B::WHITE);
    _pressed->setScale(1.0f);
    // With the default zoom scale of 0.1, a pressed button with the action on is drawn at 1.1; in
    // other states the zoom is 1.
    float zoom = pressed && _pressedActionEnabled ? 1.0f + _zoomScale : 1.0f;
    if (disabled) {
        if (_disabled->hasPicture()) {
            _disabled->setVisible(true);
        } else {
            _normal->setVisible(true);
            _normal->setColor(DISABLED_TINT);
        }
    } else if (pressed && _pressed->hasPicture()) {
        _pressed->setVisible(true);
        _pressed->setScale(zoom);
    } else {
        _normal->setVisible(true);
        _normal->setScale(zoom);
    }
    if (_title) {
        // The title follows the same zoom, and returns to 1 on release.
        _title->setScale(zoom);
    }
}

Text* Button::ensureTitle() {
    if (!_title) {
        _title = Text::create();
        _title->setTextHorizontalAlignment(TextHAlignment::CENTER);
        _title->setTextVerticalAlignment(TextVAlignment::CENTER);
        Node::addChild(_title, -1);
        // Run for its side effect of centring the new title.
        onSizeChanged();
    }
    return _title;
}

void Button::setTitleText(const std::string& text) {
    // Clearing a title that was never made must not create an empty text child.
    if (text.empty() && !_title) {
        return;
    }
    ensureTitle()->setString(text);
    // Without a normal picture the button takes its size from the title, so new text can resize
    // it.
    updateContentSize();
}

std::string Button::getTitleText() const {
    return _title ? _title->getString() : std::string();
}

// Like the other title setters below, this creates the title if needed, so style can be set before
// the text.
void Button::setTitleFontName(const std::string& name) {
    ensureTitle()->setFontName(name);
}

void Button::setTitleFontSize(float size) {
    ensureTitle()->setFontSize(size);
}

void Button::setTitleColor(const Color3B& color) {
    ensureTitle()->setTextColor(Color4B(color, 255));
}

}  // namespace ui
}  // namespace engine
