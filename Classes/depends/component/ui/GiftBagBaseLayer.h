// The base of the map, the photo scene, the dormitory, the contest and the activity layers: a layout screen
// that adds nothing of its own.
#pragma once

#include "depends/component/ui/StudioLayer.h"

class GiftBagBaseLayer : public StudioLayer {
  protected:
    GiftBagBaseLayer() = default;
};
