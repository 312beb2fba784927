// A linked GLSL ES program with its uniforms by name. The vertex attributes are bound to fixed slots before
// linking (a_position 0, a_color 1, a_texCoord 2), so every program reads the renderer's one vertex layout.
// Built-in uniforms the renderer sets when they exist: u_PMatrix (projection), u_texture (the command's
// texture, unit 0), u_alphaValue (alpha-test threshold). Every other sampler gets its own texture unit at
// link.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

class GLProgram : public Ref {
  public:
    static constexpr unsigned VERTEX_ATTRIB_POSITION = 0;
    static constexpr unsigned VERTEX_ATTRIB_COLOR = 1;
    static constexpr unsigned VERTEX_ATTRIB_TEX_COORD = 2;

    static constexpr const char* ATTRIBUTE_NAME_POSITION = "a_position";
    static constexpr const char* ATTRIBUTE_NAME_COLOR = "a_color";
    static constexpr const char* ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
    static constexpr const char* UNIFORM_NAME_P_MATRIX = "u_PMatrix";
    static constexpr const char* UNIFORM_NAME_TEXTURE = "u_texture";
    static constexpr const char* UNIFORM_NAME_ALPHA_VALUE = "u_alphaValue";

    // The keys of the standard programs in the program cache.
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
    static constexpr const char* SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST =
        "ShaderPositionTextureColorAlphaTest";
    static constexpr const char* SHADER_POSITION_COLOR = "ShaderPositionColor";

    struct Uniform {
        std::string name;
        int location = -1;
        unsigned type = 0;  // GL type (GL_FLOAT_VEC2, GL_SAMPLER_2D, ...)
        int size = 1;
        int textureUnit = -1;  // samplers only
    };

    // Compiles and links; null (with the compiler's log) when either stage fails.
    static GLProgram* createWithByteArrays(const char* vertexSource, const char* fragmentSource);
    // The oldest GL error raised and not yet read (GL's error code, 0 when there is none), which reading
    // clears; for code that must not include the GL headers, typically right after a program compiles.
    static unsigned takePendingGLError();
    ~GLProgram() override;

    unsigned getProgram() const { return _program; }
    // The active uniform of that name, or null (the compiler drops uniforms the code does not use).
    const Uniform* getUniform(const std::string& name) const;
    int getUniformLocation(const std::string& name) const;
    const std::vector<Uniform>& getUniforms() const { return _uniforms; }
    // Samplers other than u_texture, in unit order (units 1, 2, ...).
    const std::vector<const Uniform*>& getExtraSamplers() const { return _extraSamplers; }
    int getProjectionLocation() const { return _projectionLocation; }
    int getAlphaValueLocation() const { return _alphaValueLocation; }

  private:
    GLProgram();
    bool initWithByteArrays(const char* vertexSource, const char* fragmentSource);
    void collectUniforms();

    unsigned _program = 0;
    std::vector<Uniform> _uniforms;
    std::vector<const Uniform*> _extraSamplers;
    int _projectionLocation = -1;
    int _alphaValueLocation = -1;
    LiveCounter<GLProgram> _liveProgram;
};

// The standard GLSL ES sources. Vertex positions reach the programs already transformed to the target's
// points, so the vertex stage applies the projection only; it passes v_fragmentColor and v_texCoord.
namespace shaders {
extern const char* const positionTextureColorVert;
extern const char* const positionTextureColorFrag;
extern const char* const positionTextureColorAlphaTestFrag;
extern const char* const positionColorVert;
extern const char* const positionColorFrag;
}  // namespace shaders

}  // namespace engine
