// Loading bar: the percent decides the visible fraction of the picture.
#include "engine/ui/LoadingBar.h"

#include <cmath>

namespace engine {
namespace ui {

// Loading, percent and direction changes are passed on to one child picture, which draws the
// visible part. init must run first, since loadTexture uses that picture unchecked. The picture's
// own size serves as the bar's natural size, and a resize of the bar refits the picture.
LoadingBar* LoadingBar::create(const std::string& file, float percent) {
    LoadingBar* bar = create();
    if (bar) {
        bar->loadTexture(file);
        bar->setPercent(percent);
    }
    return bar;
}

bool LoadingBar::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _picture = Picture::create();
    Node::addChild(_picture, -1);
    updateFraction();
    return true;
}

void LoadingBar::loadTexture(const std::string& file, TextureResType type) {
    _picture->setPicture(file, type == TextureResType::PLIST);
    updateContentSize();
}

void LoadingBar::setPercent(float percent) {
    // NaN leaves the previous percent in place.
    if (std::isnan(percent)) {
        return;
    }
    _percent = percent;
    updateFraction();
}

void LoadingBar::setDirection(Direction direction) {
    _direction = direction;
    updateFraction();
}

void LoadingBar::updateFraction() {
    if (_picture) {
        // For example, 25 becomes a fraction of 0.25; true makes the picture show from the right.
        _picture->setVisibleFraction(_percent / 100.0f, _direction == Direction::RIGHT);
    }
}

Size LoadingBar::getVirtualRendererSize() const {
    return _picture ? _picture->getPictureSize() : Size::ZERO;
}

void LoadingBar::onSizeChanged() {
    if (_picture) {
        _picture->fitTo(_contentSize);
    }
}

}  // namespace ui
}  // namespace engine
