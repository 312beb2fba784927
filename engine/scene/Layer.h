// A plain layer: a node covering the visible size that ignores its anchor for positioning, so a layer at
// (0,0) in a scene shares the scene's (world) space.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
  public:
    ENGINE_CREATE_FUNC(Layer)
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace engine
