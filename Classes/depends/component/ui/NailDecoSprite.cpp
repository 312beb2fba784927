// The nail sticker's selecting touch: the reorder function alone decides the stacking.
#include "depends/component/ui/NailDecoSprite.h"

#include "engine/scene/Event.h"

// Creates nail stickers and, on a selecting touch, marks the sticker selected, holds the touch,
// calls the reorder function, shows the highlight and stops the event.
bool NailDecoSprite::isHasDecoSelect = false;

NailDecoSprite* NailDecoSprite::create(const std::string& path) {
    auto* sprite = new NailDecoSprite();
    if (!sprite->initWithFile(path)) {
        sprite->release();
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

void NailDecoSprite::selectTouch(engine::Touch* touch, engine::Event* event) {
    setSelected(true);
    holdTouch(touch);
    // Optional: without a reorder function the stacking stays as it is.
    if (reorderFunction) {
        reorderFunction(this);
    }
    showHighlight(true);
    event->stopPropagation();
}
