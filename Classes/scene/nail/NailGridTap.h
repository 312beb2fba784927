// A tap on an item of a nail screen's grid, answered alike by the hand screen and the design screen: a level
// lock does nothing, a video lock asks for the item's video, a star price shows its price on the first tap
// and buys the item on the second when the wallet holds enough, and an item free or just bought is applied.
#pragma once

#include <string>

#include "engine/base/Geometry.h"

class CoinLayer;
class DGLayer;
class GridView;
class MakeUpLayer;

struct NailGridTap {
    enum class Answer { NOTHING, VIDEO, PRICE_SHOWN, APPLY };

    Answer answer = Answer::NOTHING;
    std::string category;
    long item = 0;       // the item's number in its category
    engine::Vec2 point;  // the item's place on the screen, in world space
};

// Reads the tap on the grid's 1-based place `index` of the screen's grid adapter (marking it as the last
// selected): on the first tap on a star price it shows the price and the burst, on the second it makes the
// purchase and shows it on the coins. The screen then asks for the video or applies the item.
NailGridTap tapNailGridItem(MakeUpLayer& screen, GridView* grid, long index, CoinLayer* coins);

// The unlock sound and a one-shot burst of the unlock particle at a world point, on the screen's UI layer.
void nailUnlockBurst(DGLayer& screen, const engine::Vec2& world);
