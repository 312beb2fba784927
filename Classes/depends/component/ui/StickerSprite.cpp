// Touch handling of the sticker sprites. The held touches are retained, so comparing them by pointer stays
// sound even after the view has let a touch go. Geometry that meets the finger (the hit test, the drag, the
// release test) is taken in world space through every ancestor, so a sticker inside a zoomed or scaled parent
// stays under the finger.
#include "depends/component/ui/StickerSprite.h"

#include <algorithm>
#include <cstdarg>

#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/EventDispatcher.h"
#include "engine/scene/EventListenerTouch.h"
#include "engine/scene/EventTouch.h"

using engine::Event;
using engine::Rect;
using engine::Touch;
using engine::Vec2;

namespace {

constexpr float DEGREES_PER_RADIAN = 57.29578f;

// One log line "<function> : <detail>", the detail made by the printf-style `format`.
__attribute__((format(printf, 2, 3))) void logDetail(const char* function, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string detail = engine::formatV(format, args);
    va_end(args);
    engine::log("%s : %s", function, detail.c_str());
}

}  // namespace

StickerSprite::~StickerSprite() {
    setTouchEnable(false);
}

bool StickerSprite::initWithFile(std::string path) {
    engine::Texture2D* texture = engine::TextureCache::getInstance()->addImage(path);
    if (!texture || !initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false)) {
        engine::log("StickerSprite: the picture %s cannot be loaded; no sticker was made.", path.c_str());
        return false;
    }
    initData(path);
    return true;
}

void StickerSprite::initData(const std::string& path) {
    imagePath = path;
    _highlight = engine::Sprite::create(path);
    if (!_highlight) {
        return;
    }
    _highlight->setPosition(_highlight->getContentCentre());
    addChild(_highlight);
    _highlight->setGlobalZOrder(1.0f);
    _highlight->setOpacity(60);
    _highlight->setVisible(false);
}

void StickerSprite::setTouchEnable(bool enable) {
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    if (_touchListener) {
        // The old listener's claims are gone with it: no end will come for the touches held.
        _touchListener = nullptr;
        letGo();
    }
    _touchWanted = enable;
    if (enable && isRunning()) {
        registerTouch();
    }
}

void StickerSprite::registerTouch() {
    engine::Director* director = engine::Director::existingInstance();
    if (!director || _touchListener) {
        return;
    }
    _touchListener = engine::EventListenerTouchOneByOne::create();
    engine::bindHoldingTouchHandlers(_touchListener, this, &StickerSprite::touchBegan,
                                     &StickerSprite::touchMoved, &StickerSprite::touchEnded,
                                     &StickerSprite::touchcancel);
    _touchListener->setSwallowTouches(true);
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_touchListener, this);
}

void StickerSprite::unregisterTouch() {
    if (!_touchListener) {
        return;
    }
    if (engine::Director* director = engine::Director::existingInstance()) {
        director->getEventDispatcher()->removeEventListener(_touchListener);
    }
    _touchListener = nullptr;
}

void StickerSprite::onEnter() {
    Sprite::onEnter();
    // A clean-up (a removal from the parent) dropped the listener: a sticker added again registers anew.
    if (_touchWanted) {
        registerTouch();
    }
}

void StickerSprite::onExit() {
    // Off the stage the listener would only be paused, and the touches held now would never end here.
    letGo();
    unregisterTouch();
    Sprite::onExit();
}

bool StickerSprite::touchBegan(Touch* touch, Event* event) {
    if (_parent && !_parent->isVisibleWithAncestors()) {
        return false;
    }
    const auto* touchEvent = dynamic_cast<const engine::EventTouch*>(event);
    logDetail("touchBegan", "pEventTouch->getTouches().size()%lu",
              static_cast<unsigned long>(touchEvent ? touchEvent->getTouches().size() : 0));
    logDetail("touchBegan", "touch point count %ld", static_cast<long>(_touches.size()));

    bool claimed = false;
    if (_touches.empty()) {
        if (worldBox().containsPoint(touch->getLocation()) && !*_selectionFlag) {
            claimed = true;
            selectTouch(touch, event);
        }
    } else if (_touches.size() == 1) {
        claimed = true;
        if (!_touches.contains(touch)) {
            holdTouch(touch);
        }
    }
    if (_touches.size() == 1) {
        achorMagic(touch->getLocation());
    } else if (_touches.size() == 2) {
        takePinchBaseline();
    }
    logDetail("touchBegan", "return valeue %d", claimed ? 1 : 0);
    return claimed;
}

void StickerSprite::touchMoved(Touch* touch, Event* /*event*/) {
    if (_touches.size() == 1) {
        // The finger's movement in the parent's space, so the sprite keeps pace with it at any zoom.
        const Vec2 delta = _parent ? _parent->convertToNodeSpace(touch->getLocation()) -
                                         _parent->convertToNodeSpace(touch->getPreviousLocation())
                                   : touch->getDelta();
        setPosition(getPosition() + delta);
    } else if (_touches.size() == 2) {
        pinch();
    }
}

void StickerSprite::touchEnded(Touch* touch, Event* /*event*/) {
    if (!_touches.contains(touch)) {
        return;
    }
    _touches.eraseObject(touch);
    if (!_touches.empty()) {
        return;
    }
    setSelected(false);
    const Rect box = worldBox();
    showHighlight(false);
    if (!_activeRect.intersectsRect(box) && deleteFunction) {
        deleteFunction(this);
    }
}

void StickerSprite::touchcancel(Touch* touch, Event* /*event*/) {
    if (!_touches.contains(touch)) {
        return;
    }
    _touches.eraseObject(touch);
    if (_touches.empty()) {
        setSelected(false);
    }
}

Rect StickerSprite::getViewRect() {
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float sx = getScaleX();
    float sy = getScaleY();
    for (const engine::Node* node = _parent; node; node = node->getParent()) {
        sx *= node->getScaleX();
        sy *= node->getScaleY();
    }
    const Rect box = getBoundingBox();
    logDetail("getViewRect", "%f,%f,%f,%f", static_cast<double>(box.origin.x),
              static_cast<double>(box.origin.y), static_cast<double>(box.size.width),
              static_cast<double>(box.size.height));
    const engine::Size& size = getContentSize();
    if (sx < 0) {
        origin.x += size.width * sx;
        sx = -sx;
    }
    if (sy < 0) {
        origin.y += size.height * sy;
        sy = -sy;
    }
    return Rect(origin.x, origin.y, size.width * sx, size.height * sy);
}

void StickerSprite::achorMagic(const Vec2& worldPoint) {
    const Vec2 local = convertToNodeSpace(worldPoint);
    logDetail("achorMagic", "%f,%f", static_cast<double>(local.x), static_cast<double>(local.y));
    const engine::Size& size = getContentSize();
    setAnchorPoint(Vec2(local.x / size.width, local.y / size.height));
    setPosition(_parent ? _parent->convertToNodeSpace(worldPoint) : worldPoint);
}

void StickerSprite::showHighlight(bool shown) {
    if (_highlight) {
        _highlight->setVisible(shown);
    }
}

Rect StickerSprite::worldBox() const {
    const Rect box = getBoundingBox();
    return _parent ? _parent->getNodeToWorldTransform().apply(box) : box;
}

void StickerSprite::takePinchBaseline() {
    const Vec2 first = _touches.at(0)->getLocation();
    const Vec2 second = _touches.at(1)->getLocation();
    _baselineDistance = first.distance(second);
    _baselineScale = getScaleX();
    _baselineAngle = (second - first).getAngle();
    _baselineRotation = getRotation();
}

void StickerSprite::pinch() {
    const Vec2 first = _touches.at(0)->getLocation();
    const Vec2 second = _touches.at(1)->getLocation();
    // Two fingers that went down on one point give no baseline to scale from.
    if (_baselineDistance > 0.0f) {
        float scale = std::max(_minScale, _baselineScale * first.distance(second) / _baselineDistance);
        if (scale > _maxScale) {
            scale = _maxScale;
        }
        setScale(scale);
    }
    const float angle = (second - first).getAngle();
    logDetail("touchMoved", "%f,%f,%f", static_cast<double>(_baselineRotation),
              static_cast<double>(angle * DEGREES_PER_RADIAN), static_cast<double>(_baselineAngle));
    setRotation(_baselineRotation + (_baselineAngle - angle) * DEGREES_PER_RADIAN);
}

void StickerSprite::letGo() {
    if (_touches.empty()) {
        return;
    }
    _touches.clear();
    setSelected(false);
    showHighlight(false);
}
