// The fragment programs of the smear canvases (GLSL ES 1.00, high float precision), compiled by each canvas
// with the engine's standard position-texture-colour vertex stage, and the names of their uniforms. Every
// program reads the brush picture through "s_texture_paint" (the vertex stage's v_texCoord spans the whole
// brush, (0, 0) at its top left) and the picture it reveals at the brush's place in the target's picture
// coordinates, "v_texCoord_target" + v_texCoord * "v_texSize_paint", measured from the target's top left.
#pragma once

#include "engine/base/Geometry.h"

// Reveals the target (or a plain colour) under the opaque brush texels; erases instead when not solid.
extern const char* const smearPositonTextureColor_frag;
// As above, clipped by the alpha of a stencil picture (or outside it when inverted).
extern const char* const SmearClippingPositonTextureColor_frag;
// The clipping program with the powder mode: the brush's own colours, turned by an angle per stroke.
extern const char* const SmearClippingBonePositonTextureColor_frag;
// Reveals the target only where a colour-coded segment picture shows the chosen colour; no erase branch.
extern const char* const SmearSegmentPositonTextureColor_frag;

namespace smear_uniform {
inline constexpr const char* PAINT_TEXTURE = "s_texture_paint";
inline constexpr const char* PAINT_SIZE = "v_texSize_paint";
inline constexpr const char* TARGET_TEXTURE = "s_texture_target";
inline constexpr const char* TARGET_SIZE = "v_texSize_target";
inline constexpr const char* TARGET_COORD = "v_texCoord_target";
inline constexpr const char* PAINT_ALPHA = "f_alpha_value_paint";
inline constexpr const char* TARGET_ALPHA = "f_alpha_value_target";
inline constexpr const char* SOLID_ENABLE = "b_solid_enable";
inline constexpr const char* SOLID_RATE = "f_solid_rate";
inline constexpr const char* ANTI_ALIASING = "b_paint_anti_aliasing";
inline constexpr const char* TARGET_COLOR = "v_color_target";
inline constexpr const char* COLOR_ENABLE = "b_color_enable";
inline constexpr const char* STENCIL_TEXTURE = "s_texture_stencil";
inline constexpr const char* STENCIL_SIZE = "v_texSize_stencil";
inline constexpr const char* STENCIL_COORD = "v_texCoord_stencil";
inline constexpr const char* STENCIL_INVERTED = "b_stencil_inverted";
inline constexpr const char* ALPHA_THRESHOLD = "f_alpha_threshold";
inline constexpr const char* ROTATE_VALUE = "f_rotate_value";
inline constexpr const char* POWDER_ENABLE = "b_powder_enable";
inline constexpr const char* SEGMENT_TEXTURE = "s_texture_segment";
inline constexpr const char* SEGMENT_SIZE = "v_texSize_segment";
inline constexpr const char* SEGMENT_COLOR = "v_color_segment";
}  // namespace smear_uniform

// The top-left corner of a brush of `brushSize` stamped at `point`, in the coordinates of a picture of
// `pictureSize` centred at `pictureCentre` (from the picture's top left, y downwards); the point and the
// centre in the canvas picture's coordinates. What "v_texCoord_target" and "v_texCoord_stencil" hold.
inline engine::Vec2 brushCornerInPicture(const engine::Vec2& point, const engine::Vec2& pictureCentre,
                                         const engine::Size& pictureSize, const engine::Size& brushSize) {
    return engine::Vec2(
        point.x - pictureCentre.x + pictureSize.width / 2 - brushSize.width / 2,
        pictureSize.height - (point.y - pictureCentre.y + pictureSize.height / 2 + brushSize.height / 2));
}
