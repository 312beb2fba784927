// The scene helper's screen capture (part of NodeHelper): nodes drawn into render textures. A capture
// changes the nodes it draws (position, anchor, both scale factors) and puts every one of them back before
// it returns. Engine thread only, with the director's renderer.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
class RenderTexture;
class Sprite;
}  // namespace engine

class NodeHelperCapture {
  public:
    // Both captures draw the nodes, in order, into a new RGBA8 render texture with a 24-bit depth and an
    // 8-bit stencil buffer, cleared to transparent black, rendered before the call returns, with linear
    // filtering. Every node gets back its scale (x and y), anchor point, anchor handling and position.
    // Null (logged), with the nodes untouched, when a side of the texture is below one pixel or above 16384,
    // when the director has no renderer, or when the render texture cannot be made.
    //
    // Each node's centre on the centre of a texture of `size`, scaled by the larger of size / visible size
    // per side (1 when unscaled), so a node of the visible size covers the texture.
    engine::RenderTexture* captureScreen(const std::vector<engine::Node*>& nodes, const engine::Size& size,
                                         bool unscaled);
    // The middle of the visible area cut to the proportions of `size`, at screen resolution: the texture is
    // size / s with s the larger of size / visible size per side (600 x 600 on 640 x 960 gives 640 x 640).
    // Each node's origin goes where the visible area's origin must be for that; its scale is kept.
    engine::RenderTexture* captureScreenWithSize(const std::vector<engine::Node*>& nodes,
                                                 const engine::Size& size);
    // A new sprite showing `sprite` drawn at `scale` into a render texture of its scaled size (upright).
    // The sprite keeps the scale; its anchor point and position are restored. Null for a null sprite (an
    // assertion) or when the render texture cannot be made.
    engine::Sprite* getScaleSprite(engine::Sprite* sprite, float scale);

  protected:
    NodeHelperCapture() = default;
    ~NodeHelperCapture() = default;
};
