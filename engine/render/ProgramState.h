// A program plus uniform values by name, applied by the renderer when it draws with it. A node's program
// state applies to the node and its descendants (the nodes pass it down); quads that share one state batch.
// Values are kept by name: a name the program does not have (the compiler drops unused uniforms) is kept and
// ignored when drawing. Names are looked up in the program when a value is set or the program changes, never
// while drawing. Textures given to samplers are retained. Engine thread only.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/GLProgram.h"

namespace engine {

class Texture2D;

class ProgramState : public Ref {
  public:
    // A new state for `program` (retained); null for a null program.
    static ProgramState* create(GLProgram* program);
    // The one shared state of the cached program under `key` (kept by the program cache), or null.
    static ProgramState* getOrCreateWithGLProgramName(const std::string& key);
    ~ProgramState() override;

    GLProgram* getGLProgram() const { return _program; }
    // Changes the program and keeps the values set so far.
    void setGLProgram(GLProgram* program);

    void setUniformInt(const std::string& name, int value);
    void setUniformFloat(const std::string& name, float value);
    void setUniformVec2(const std::string& name, const Vec2& value);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformVec4(const std::string& name, const Color4F& value) {
        setUniformVec4(name, value.r, value.g, value.b, value.a);
    }
    // Column-major, as GL takes it.
    void setUniformMat4(const std::string& name, const float (&matrix)[16]);
    // The texture is read through the sampler's own unit (given at link), or through `unit` when given.
    // A null texture reads as transparent black, like a sampler that was never set.
    void setUniformTexture(const std::string& name, Texture2D* texture);
    void setUniformTexture(const std::string& name, Texture2D* texture, int unit);

    bool hasUniformValue(const std::string& name) const { return find(name) != nullptr; }
    size_t getUniformValueCount() const { return _values.size(); }

    // Renderer use: makes the program current (unless the caller knows it is) and sets every value. Samplers
    // of the program without a texture read `emptyTexture` (a GL texture name). Leaves unit 0 active.
    // Answers false when there is no program.
    bool apply(unsigned emptyTexture, bool programIsCurrent = false) const;
    // Whether apply() binds textures (a sampler value, which may be on unit 0).
    bool bindsTextures() const;

  private:
    enum class Kind { INT, FLOAT, VEC2, VEC3, VEC4, MAT4, SAMPLER };
    struct Value {
        std::string name;
        const GLProgram::Uniform* uniform = nullptr;  // the program's uniform of that name, or null
        Kind kind = Kind::INT;
        int intValue = 0;
        float floats[16] = {0};
        Texture2D* texture = nullptr;
        int unit = -1;
    };

    ProgramState() = default;
    const Value* find(const std::string& name) const;
    // Whether a sampler value is set for the program's sampler `sampler`.
    bool hasSamplerValue(const GLProgram::Uniform* sampler) const;
    Value* prepare(const std::string& name, Kind kind);
    void bindTexture(Value& value, Texture2D* texture);

    GLProgram* _program = nullptr;
    std::vector<Value> _values;
    LiveCounter<ProgramState> _liveState;
};

}  // namespace engine
