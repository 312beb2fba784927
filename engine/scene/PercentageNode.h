// The small interface of a node that shows a percentage (the progress timer), so that the progress
// actions in engine/scene can drive it without knowing the drawing node. Implemented next to Node.
#pragma once

namespace engine {

class PercentageNode {
  public:
    virtual ~PercentageNode() = default;
    // 0..100; what lies outside is the implementer's to clamp.
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
