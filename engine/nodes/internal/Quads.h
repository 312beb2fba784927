// The quads of the nodes that draw their own (sprites, labels, character-map labels, particles, widget
// pictures, colour layers): a rectangle of node space turned into a renderer quad, and the one rule for a
// premultiplied vertex colour. Engine use only.
// The program state they draw with comes from inheritedProgramState (Sprite.h).
#pragma once

#include <cstdint>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/render/RenderCommand.h"

namespace engine {
namespace quads {

// The colour times `opacity` (0..255), premultiplied, as the default blend over premultiplied textures wants:
// alpha is the colour's alpha times the opacity, each channel is times that alpha, each product rounded to
// the nearest step.
inline Color4B premultiplied(const Color4B& color, uint8_t opacity) {
    const unsigned a = (unsigned(color.a) * opacity + 127u) / 255u;
    return Color4B(static_cast<uint8_t>((color.r * a + 127u) / 255u),
                   static_cast<uint8_t>((color.g * a + 127u) / 255u),
                   static_cast<uint8_t>((color.b * a + 127u) / 255u), static_cast<uint8_t>(a));
}

// The node-space rectangle (x, y, w, h) through `transform`, showing the texture region u0..u1, v0..v1
// (v0 is the top row).
inline void setRect(Quad& quad, const AffineTransform& transform, float x, float y, float w, float h,
                    float u0, float v0, float u1, float v1, const Color4B& color) {
    const Vec2 tl = transform.apply(Vec2(x, y + h));
    const Vec2 bl = transform.apply(Vec2(x, y));
    const Vec2 tr = transform.apply(Vec2(x + w, y + h));
    const Vec2 br = transform.apply(Vec2(x + w, y));
    quad.tl = {tl.x, tl.y, 0, color, u0, v0};
    quad.bl = {bl.x, bl.y, 0, color, u0, v1};
    quad.tr = {tr.x, tr.y, 0, color, u1, v0};
    quad.br = {br.x, br.y, 0, color, u1, v1};
}

}  // namespace quads
}  // namespace engine
