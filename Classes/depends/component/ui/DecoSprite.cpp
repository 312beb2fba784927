// The decoration sprite's selecting touch: its parent restacks it in front of its equal-z siblings.
#include "depends/component/ui/DecoSprite.h"

#include "engine/scene/Event.h"

bool DecoSprite::isHasDecoSelect = false;

DecoSprite* DecoSprite::create(const std::string& path) {
    auto* sprite = new DecoSprite();
    if (!sprite->initWithFile(path)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void DecoSprite::selectTouch(engine::Touch* touch, engine::Event* event) {
    setSelected(true);
    if (reorderFunction) {
        reorderFunction(this);
    }
    holdTouch(touch);
    if (_parent) {
        _parent->reorderChild(this, getLocalZOrder());
    }
    showHighlight(true);
    event->stopPropagation();
}
