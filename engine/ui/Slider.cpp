// Slider: pictures, the ball's place and percent from touches.
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Touch.h"

namespace engine {
namespace ui {

// Turns touches into a whole percent and shows it with a ball and a cropped progress picture.
// Touch positions go through setPercentFromWorld to setPercent, and placeBall then updates both
// pictures. Events are sent from the touch path only, so code may call setPercent inside a
// listener without setting off another event.
bool Slider::init() {
    if (!Widget::init()) {
        return false;
    }
    _ignoreSize = true;
    _bar = Picture::create();
    _progress = Picture::create();
    _ball = Picture::create();
    // The bar gets order -3, the progress picture -2 and the ball -1, so they stack in that order,
    // all below zero.
    int z = -3;
    for (Picture* picture : {_bar, _progress, _ball}) {
        Node::addChild(picture, z++);
    }
    setTouchEnabled(true);
    return true;
}

void Slider::loadBarTexture(const std::string& file, TextureResType type) {
    _bar->setPicture(file, type == TextureResType::PLIST);
    updateContentSize();
}

void Slider::loadProgressBarTexture(const std::string& file, TextureResType type) {
    _progress->setPicture(file, type == TextureResType::PLIST);
    updateContentSize();
}

void Slider::loadSlidBallTextures(const std::string& normal, const std::string& pressed,
                                  const std::string& disabled, TextureResType type) {
    _ballNormal = normal;
    _ballPressed = pressed;
    _ballDisabled = disabled;
    _ballType = type;
    onPressStateChanged();
}

void Slider::onPressStateChanged() {
    if (!_ball) {
        return;
    }
    const std::string* file = &_ballNormal;
    // The disabled picture wins over the pressed one, and a state without a picture of its own
    // falls back to the normal one.
    if ((!_enabled || !_bright) && !_ballDisabled.empty()) {
        file = &_ballDisabled;
    } else if (_highlighted && !_ballPressed.empty()) {
        file = &_ballPressed;
    }
    // The comparison avoids loading the same picture on each state change. After a failed load the
    // ball's file name is empty, so the next state change tries again.
    if (*file != _ball->getFile()) {
        _ball->setPicture(*file, _ballType == TextureResType::PLIST);
    }
    // The ball keeps its picture's own size, unlike the bar and progress pictures, which are
    // stretched to the slider.
    _ball->setContentSize(_ball->getPictureSize());
}

void Slider::setPercent(int percent) {
    _percent = std::clamp(percent, 0, 100);
    placeBall();
}

Size Slider::getVirtualRendererSize() const {
    // Without a bar picture, also after a failed load, the custom size stands in.
    return _bar && _bar->hasPicture() ? _bar->getPictureSize() : _customSize;
}

void Slider::onSizeChanged() {
    for (Picture* picture : {_bar, _progress}) {
        if (picture) {
            picture->fitTo(_contentSize);
        }
    }
    placeBall();
}

void Slider::placeBall() {
    // init creates the ball last, so a ball that exists means _progress does too.
    if (!_ball) {
        return;
    }
    _progress->setVisibleFraction(float(_percent) / 100.0f);
    // At 25 percent of a width of 200 the ball's middle is at x = 50, where the progress picture
    // is cut.
    _ball->setPosition(Vec2(_contentSize.width * float(_percent) / 100.0f, _contentSize.height * 0.5f));
}

void Slider::report(EventType type) {
    if (_eventCallback) {
        EventCallback callback = _eventCallback;
        callback(this, type);
    }
}

void Slider::setPercentFromWorld(const Vec2& world) {
    if (_contentSize.width <= 0.0f) {
        return;
    }
    // Clamped as a float: a slider scaled to almost nothing puts the finger millions of widths away (or at
    // no finite place at all), beyond what an int holds.
    float share = convertToNodeSpace(world).x / _contentSize.width * 100.0f;
    // std::clamp lets NaN through, and turning NaN into an int is undefined, so it must be stopped
    // here.
    if (std::isnan(share)) {
        return;
    }
    // A finger at x = 59.9 on a width of 200 gives 29.95, which becomes 29; 100 needs the finger
    // at or past the right edge.
    int percent = int(std::floor(std::clamp(share, 0.0f, 100.0f)));
    if (percent != _percent) {
        // Set before the report, so a listener that asks for the percent reads the new one.
        setPercent(percent);
        report(EventType::ON_PERCENTAGE_CHANGED);
    }
}

bool Slider::onTouchBegan(Touch* touch, Event* event) {
    if (!Widget::onTouchBegan(touch, event)) {
        return false;
    }
    // Sent before the percent moves, so listeners hear of the press ahead of the first change it
    // causes.
    report(EventType::ON_SLIDEBALL_DOWN);
    setPercentFromWorld(touch->getLocation());
    return true;
}

void Slider::onTouchMoved(Touch* touch, Event* event) {
    Widget::onTouchMoved(touch, event);
    setHighlighted(true);  // the ball stays held while the finger drags anywhere
    setPercentFromWorld(touch->getLocation());
}

void Slider::releaseUpEvent() {
    Widget::releaseUpEvent();
    report(EventType::ON_SLIDEBALL_UP);
}

void Slider::cancelUpEvent() {
    Widget::cancelUpEvent();
    report(EventType::ON_SLIDEBALL_CANCEL);
}

}  // namespace ui
}  // namespace engine
