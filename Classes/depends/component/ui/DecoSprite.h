// A decoration sprite moved with one finger and pinched and turned with two (see StickerSprite). Only one
// DecoSprite is held at a time; selecting one brings it in front of its siblings of equal z-order. No scene
// of the game makes one yet. Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StickerSprite.h"

class DecoSprite : public StickerSprite {
  public:
    // True while some DecoSprite holds a selecting touch.
    static bool isHasDecoSelect;

    // Null when the picture cannot be loaded. Touch handling starts off.
    static DecoSprite* create(const std::string& path);

  protected:
    DecoSprite() : StickerSprite(&isHasDecoSelect) {}
    void selectTouch(engine::Touch* touch, engine::Event* event) override;
};
