// Layout panel: background pictures and scissor clipping around the children's visit.
#include "engine/ui/Layout.h"

#include <limits>

#include "engine/render/Renderer.h"

namespace engine {
namespace ui {

// A panel draws up to two background pictures behind its children and can clip everything it draws
// to a scissor rectangle. The colour setters store their value and pass all of them to the solid
// picture through updateBackground. Clipping happens in visit, which queues one command before the
// children's and one after; the callbacks set here run later, when the renderer executes them.
bool Layout::init() {
    if (!Widget::init()) {
        return false;
    }
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    _background = Picture::create();
    _background->setSolid(true);
    _background->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    // The lowest possible z order keeps the colour behind everything; the background image sits
    // one above it.
    Node::addChild(_background, std::numeric_limits<int>::min());
    updateBackground();
    _beginClip.func = [this] { _clipRenderer->pushScissor(_clipRect); };
    _endClip.func = [this] { _clipRenderer->popScissor(); };
    return true;
}

void Layout::setBackGroundColorType(BackGroundColorType type) {
    _backgroundType = type;
    updateBackground();
}

void Layout::setBackGroundColor(const Color3B& color) {
    _backgroundColor = color;
    updateBackground();
}

void Layout::setBackGroundColorOpacity(uint8_t opacity) {
    _backgroundOpacity = opacity;
    updateBackground();
}

void Layout::setBackGroundImage(const std::string& file, TextureResType type) {
    if (!_backgroundImage) {
        _backgroundImage = Picture::create();
        _backgroundImage->setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
        Node::addChild(_backgroundImage, std::numeric_limits<int>::min() + 1);
    }
    _backgroundImage->setPicture(file, type == TextureResType::PLIST);
    // The new picture gets the panel's present size at once, since no size change may follow.
    onSizeChanged();
}

void Layout::updateBackground() {
    if (!_background) {
        return;
    }
    _background->setVisible(_backgroundType == BackGroundColorType::SOLID);
    _background->setColor(_backgroundColor);
    _background->setOpacity(_backgroundOpacity);
}

void Layout::onSizeChanged() {
    if (_background) {
        _background->setContentSize(_contentSize);
    }
    if (_backgroundImage) {
        _backgroundImage->setContentSize(_contentSize);
    }
}

void Layout::visit(Renderer* renderer, const AffineTransform& parentTransform, uint32_t parentFlags) {
    if (!_clipping || !renderer || !_visible) {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // The rectangle is stored in a member because the queued callback reads it after this method
    // has returned. A panel turned by 45 degrees clips to the larger upright box around it.
    _clipRect = world.apply(Rect(0, 0, _contentSize.width, _contentSize.height));
    _clipRenderer = renderer;
    _beginClip.init(_globalZOrder);
    _endClip.init(_globalZOrder);
    renderer->addCommand(&_beginClip);
    Widget::visit(renderer, parentTransform, parentFlags);
    renderer->addCommand(&_endClip);
}

}  // namespace ui
}  // namespace engine
