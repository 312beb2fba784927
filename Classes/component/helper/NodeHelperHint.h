// The scene helper's hint sprite and screen-sized colour layers (part of NodeHelper). Engine thread only.
#pragma once

namespace engine {
class LayerColor;
class Node;
}  // namespace engine

class NodeHelperHint {
  public:
    // The hint sprite's tag, z-order and picture.
    static constexpr int GUIDANCE_TAG = 33333;
    static constexpr int GUIDANCE_Z_ORDER = 100;
    static constexpr const char* GUIDANCE_PICTURE = "ui/public/guidance.png";
    // The layer covers (0, 0)-(visible size) of its parent, anchored in its middle.
    void setLayerColorCenterOfScreen(engine::LayerColor* layer);
    // Adds one more hint sprite (every call adds one) with its top-right corner on the node's, pulsing for
    // ever: scale to 1.2 in 1 s, back to 1.0 in 1 s. Nothing (logged) when the picture cannot be loaded.
    void addGuidanceToNode(engine::Node* node);
    // Removes (with clean-up) the first child of node tagged GUIDANCE_TAG, if any.
    void removeGuidance(engine::Node* node);

  protected:
    NodeHelperHint() = default;
    ~NodeHelperHint() = default;
};
