// A scene: the root of a node tree that the director runs. Its content size is the design resolution
// (win size); it ignores its anchor for positioning, so its space is the world space.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
  public:
    ENGINE_CREATE_FUNC(Scene)
    bool init() override;

  protected:
    Scene() = default;
};

}  // namespace engine
