// Check box: pictures by state and the tap toggle.
#include "engine/ui/CheckBox.h"

namespace engine {
namespace ui {

// Five child pictures are stacked in one widget, and onPressStateChanged picks the visible ones
// from the enabled, bright, highlighted and selected flags. init creates the pictures, so it has
// to run before loadTextures, which uses them without a null check. Loading pictures measures the
// widget again, and a size change passes the new content size on to the pictures. A released tap
// flips the selection through setSelected, which refreshes the pictures before the callback hears
// of the new state.
CheckBox* CheckBox::create(const std::string& background, const std::string& backgroundSelected,
                           const std::string& cross, const std::string& backgroundDisabled,
                           const std::string& crossDisabled, TextureResType type) {
    CheckBox* box = create();
    if (box) {
        box->loadTextures(background, backgroundSelected, cross, backgroundDisabled, crossDisabled, type);
    }
    return box;
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    // The z orders run from -5 to -1 in the order of the list, so both crosses draw over the three
    // backgrounds, and all five stay behind children at z 0 or above.
    int z = -5;
    for (Picture** slot :
         {&_background, &_backgroundSelected, &_backgroundDisabled, &_cross, &_crossDisabled}) {
        *slot = Picture::create();
        Node::addChild(*slot, z++);
    }
    setTouchEnabled(true);
    onPressStateChanged();
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    bool frames = type == TextureResType::PLIST;
    _background->setPicture(background, frames);
    _backgroundSelected->setPicture(backgroundSelected, frames);
    _cross->setPicture(cross, frames);
    _backgroundDisabled->setPicture(backgroundDisabled, frames);
    _crossDisabled->setPicture(crossDisabled, frames);
    updateContentSize();
    onPressStateChanged();
}

void CheckBox::setSelected(bool selected) {
    if (_selected == selected) {
        return;
    }
    _selected = selected;
    onPressStateChanged();
}

Size CheckBox::getVirtualRendererSize() const {
    // The normal background decides the size; without one the cross does, and with neither the
    // custom size is used.
    if (_background && _background->hasPicture()) {
        return _background->getPictureSize();
    }
    return _cross && _cross->hasPicture() ? _cross->getPictureSize() : _customSize;
}

void CheckBox::onSizeChanged() {
    for (Picture* picture : {_background, _backgroundSelected, _cross, _backgroundDisabled, _crossDisabled}) {
        if (picture) {
            picture->fitTo(_contentSize);
        }
    }
}

void CheckBox::onPressStateChanged() {
    if (!_background) {
        return;
    }
    // Disabled wins over pressed: a highlighted box that is not enabled or not bright never shows
    // the pressed background.
    bool disabled = !_enabled || !_bright;
    bool pressed = !disabled && _highlighted && _backgroundSelected->hasPicture();
    _background->setVisible(!disabled && !pressed);
    _backgroundSelected->setVisible(pressed);
    _backgroundDisabled->setVisible(disabled && _backgroundDisabled->hasPicture());
    // Without a disabled picture the normal background is shown again, so the box does not vanish
    // when disabled.
    if (disabled && !_backgroundDisabled->hasPicture()) {
        _background->setVisible(true);
    }
    bool crossDisabled = disabled && _crossDisabled->hasPicture();
    _cross->setVisible(_selected && !crossDisabled);
    _crossDisabled->setVisible(_selected && crossDisabled);
}

void CheckBox::releaseUpEvent() {
    Widget::releaseUpEvent();
    setSelected(!_selected);
    if (_eventCallback) {
        // The copy keeps the callable alive during the call, even if the callback installs another
        // listener through addEventListener.
        EventCallback callback = _eventCallback;
        callback(this, _selected ? EventType::SELECTED : EventType::UNSELECTED);
    }
}

}  // namespace ui
}  // namespace engine
