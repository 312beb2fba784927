// The sticker of the nail and necklace designers, moved with one finger and pinched and turned with two (see
// StickerSprite). It has its own "a sticker is held" flag, apart from DecoSprite's: at most one
// NailDecoSprite in the program is held at a time. Selecting one leaves its stacking to the reorder function.
// Engine thread only.
#pragma once

#include <string>

#include "depends/component/ui/StickerSprite.h"

class NailDecoSprite : public StickerSprite {
  public:
    // True while some NailDecoSprite holds a selecting touch.
    static bool isHasDecoSelect;

    // Null when the picture cannot be loaded. Touch handling starts off.
    static NailDecoSprite* create(const std::string& path);

  protected:
    NailDecoSprite() : StickerSprite(&isHasDecoSelect) {}
    void selectTouch(engine::Touch* touch, engine::Event* event) override;
};
