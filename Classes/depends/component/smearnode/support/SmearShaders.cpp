// The canvas programs, assembled once from shared snippets so that the four read the brush, the target and
// the stencil in exactly the same way.
#include "depends/component/smearnode/support/SmearShaders.h"

#include <string>

namespace {

// The vertex stage's outputs, the brush and the target: what every canvas program declares.
constexpr const char* COMMON_DECLARATIONS = R"(
#ifdef GL_ES
precision highp float;
#endif
varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D s_texture_paint;
uniform sampler2D s_texture_target;
uniform vec2 v_texSize_paint;
uniform vec2 v_texSize_target;
uniform vec2 v_texCoord_target;
uniform float f_alpha_value_paint;
uniform int b_paint_anti_aliasing;
uniform vec4 v_color_target;
uniform int b_color_enable;
)";

// What the programs that can erase declare besides.
constexpr const char* ERASE_DECLARATIONS = R"(
uniform float f_alpha_value_target;
uniform int b_solid_enable;
uniform float f_solid_rate;
)";

constexpr const char* STENCIL_DECLARATIONS = R"(
uniform sampler2D s_texture_stencil;
uniform vec2 v_texSize_stencil;
uniform vec2 v_texCoord_stencil;
uniform int b_stencil_inverted;
uniform float f_alpha_threshold;
)";

// c: the brush texel, skipped at or below the brush's alpha value.
constexpr const char* READ_BRUSH = R"(
    vec4 c = texture2D(s_texture_paint, v_texCoord);
    if (c.a <= f_alpha_value_paint) {
        discard;
    }
)";

// c: the brush texel at the brush turned about its middle by f_rotate_value; texels that land within 0.001
// of the brush's edge are never painted.
constexpr const char* READ_POWDER_BRUSH = R"(
    vec4 c;
    if (b_powder_enable == 1) {
        vec2 centred = v_texCoord - vec2(0.5);
        float x = cos(f_rotate_value) * centred.x + sin(f_rotate_value) * centred.y + 0.5;
        float y = -sin(f_rotate_value) * centred.x + cos(f_rotate_value) * centred.y + 0.5;
        if (x < 0.001 || 1.0 - x < 0.001 || y < 0.001 || 1.0 - y < 0.001) {
            discard;
        }
        c = texture2D(s_texture_paint, vec2(x, y));
    } else {
        c = texture2D(s_texture_paint, v_texCoord);
    }
    if (c.a <= f_alpha_value_paint) {
        discard;
    }
)";

// t: the plain colour, or the target texel under the brush, skipped below the target's alpha value.
constexpr const char* READ_TARGET = R"(
    vec4 t = v_color_target;
    if (b_color_enable == 0) {
        t = texture2D(s_texture_target, (v_texCoord_target + v_texCoord * v_texSize_paint) / v_texSize_target);
        if (t.a < f_alpha_value_target) {
            discard;
        }
    }
)";

// Inside the stencil's opaque part (alpha above the threshold), or outside it when inverted.
constexpr const char* STENCIL_TEST = R"(
    float a = texture2D(s_texture_stencil,
                        (v_texCoord_stencil + v_texCoord * v_texSize_paint) / v_texSize_stencil).a;
    if ((b_stencil_inverted == 0 && a <= f_alpha_threshold) || (b_stencil_inverted == 1 && a > f_alpha_threshold)) {
        discard;
    }
)";

// Writes l (times the brush alpha when anti-aliased, times the vertex colour), or the erasing alpha when not
// solid.
constexpr const char* WRITE_RESULT = R"(
    if (b_paint_anti_aliasing == 1) {
        l *= c.a;
    }
    l *= v_fragmentColor;
    gl_FragColor = b_solid_enable != 0 ? l : vec4(0.0, 0.0, 0.0, f_solid_rate);
)";

const std::string PLAIN_SOURCE = std::string(COMMON_DECLARATIONS) + ERASE_DECLARATIONS + "void main() {" +
                                 READ_BRUSH + READ_TARGET + "    vec4 l = t;" + WRITE_RESULT + "}\n";

const std::string CLIPPING_SOURCE = std::string(COMMON_DECLARATIONS) + ERASE_DECLARATIONS +
                                    STENCIL_DECLARATIONS + "void main() {" + READ_BRUSH + READ_TARGET +
                                    STENCIL_TEST + "    vec4 l = t;" + WRITE_RESULT + "}\n";

const std::string CLIPPING_BONE_SOURCE =
    std::string(COMMON_DECLARATIONS) + ERASE_DECLARATIONS + STENCIL_DECLARATIONS +
    "uniform float f_rotate_value;\nuniform int b_powder_enable;\nvoid main() {" + READ_POWDER_BRUSH +
    READ_TARGET + STENCIL_TEST + "    vec4 l = b_powder_enable == 1 ? c : t;" + WRITE_RESULT + "}\n";

const std::string SEGMENT_SOURCE = std::string(COMMON_DECLARATIONS) + R"(
uniform sampler2D s_texture_segment;
uniform vec2 v_texSize_segment;
uniform vec4 v_color_segment;
void main() {)" + READ_BRUSH +
                                   R"(
    vec2 place = v_texCoord_target + v_texCoord * v_texSize_paint;
    // The segment picture is premultiplied: its colour matches when it equals the chosen colour times its
    // alpha, within 0.00392 per channel (one step of 1/255 is already too much). Compared in steps of
    // 1/255 (the texel taken back to its bytes), which is the same test without the divisions that some
    // rasterisers only approximate: a margin this thin would not survive them.
    vec4 bytes = floor(texture2D(s_texture_segment, place / v_texSize_segment) * 255.0 + 0.5);
    vec3 difference = abs(bytes.rgb - v_color_segment.rgb * bytes.a);
    if (difference.r > 0.00392 * 255.0 || difference.g > 0.00392 * 255.0 || difference.b > 0.00392 * 255.0 ||
        bytes.a == 0.0) {
        discard;
    }
    float segmentAlpha = bytes.a / 255.0;
    vec4 l = v_color_target;
    if (b_color_enable == 0) {
        l = texture2D(s_texture_target, clamp(place / v_texSize_target, 0.0, 1.0));
    }
    if (b_paint_anti_aliasing == 1) {
        l *= c.a;
    }
    gl_FragColor = l * segmentAlpha * v_fragmentColor;
}
)";

}  // namespace

const char* const smearPositonTextureColor_frag = PLAIN_SOURCE.c_str();
const char* const SmearClippingPositonTextureColor_frag = CLIPPING_SOURCE.c_str();
const char* const SmearClippingBonePositonTextureColor_frag = CLIPPING_BONE_SOURCE.c_str();
const char* const SmearSegmentPositonTextureColor_frag = SEGMENT_SOURCE.c_str();
