// Uniform values by name and their application. A value whose kind does not match the program's uniform
// type is refused with a log line when set (GL would reject it at draw time without saying why).
#include "engine/render/ProgramState.h"

#include <GLES2/gl2.h>

#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

// Keeps named uniform values for a program and sends them to GL at draw time. Each setter goes
// through prepare(), which checks the kind against the program's uniform and finds or adds the
// entry, and the setter then fills in the payload. setGLProgram() looks every entry up again,
// because entries hold pointers to the current program's uniforms. apply() walks the resolved
// entries without any name lookup, and gives samplers that have no entry the empty texture.
const char* kindName(unsigned glType) {
    switch (glType) {
        case GL_INT:
            return "int";
        case GL_BOOL:
            return "bool";
        case GL_FLOAT:
            return "float";
        case GL_FLOAT_VEC2:
            return "vec2";
        case GL_FLOAT_VEC3:
            return "vec3";
        case GL_FLOAT_VEC4:
            return "vec4";
        case GL_FLOAT_MAT4:
            return "mat4";
        case GL_SAMPLER_2D:
            return "sampler2D";
        default:
            return "another type";
    }
}

}  // namespace

ProgramState* ProgramState::create(GLProgram* program) {
    if (!program) {
        log("Cannot make a program state without a program.");
        return nullptr;
    }
    // The fresh state is handed to the autorelease pool, so the caller gets no reference of its
    // own to release.
    auto* state = new ProgramState();
    setRetained(state->_program, program);
    state->autorelease();
    return state;
}

ProgramState* ProgramState::getOrCreateWithGLProgramName(const std::string& key) {
    return GLProgramCache::getInstance()->getSharedProgramState(key);
}

ProgramState::~ProgramState() {
    // Value has no destructor that drops its texture, so the references taken in bindTexture() are
    // given back here.
    for (Value& value : _values) {
        clearRetained(value.texture);
    }
    clearRetained(_program);
}

void ProgramState::setGLProgram(GLProgram* program) {
    if (!program) {
        log("Cannot set a null program on a program state; the old one is kept.");
        return;
    }
    setRetained(_program, program);
    // The stored pointers belong to the previous program, so each is looked up again before the
    // next apply(). A name the new program lacks gets null and is skipped when drawing, but its
    // value stays for a later program.
    for (Value& value : _values) {
        value.uniform = _program->getUniform(value.name);
    }
}

// Compares uniform pointers, not names. An entry whose texture is null still counts as set, since
// apply() binds the empty texture for it itself.
bool ProgramState::hasSamplerValue(const GLProgram::Uniform* sampler) const {
    for (const Value& value : _values) {
        if (value.uniform == sampler && value.kind == Kind::SAMPLER) {
            return true;
        }
    }
    return false;
}

const ProgramState::Value* ProgramState::find(const std::string& name) const {
    for (const Value& value : _values) {
        if (value.name == name) {
            return &value;
        }
    }
    return nullptr;
}

// Returns the entry to fill, or null when the kind is refused; a refusal leaves any earlier value
// of that name untouched. A name unknown to the program passes with any kind and a null uniform.
// The pointer is into _values, so use it before another name is added, which may move the entries.
ProgramState::Value* ProgramState::prepare(const std::string& name, Kind kind) {
    const GLProgram::Uniform* uniform = _program ? _program->getUniform(name) : nullptr;
    if (uniform) {
        bool matches = false;
        switch (kind) {
            case Kind::INT:
                // GL lets glUniform1i set a bool uniform too, so both types accept an int.
                matches = uniform->type == GL_INT || uniform->type == GL_BOOL;
                break;
            case Kind::FLOAT:
                matches = uniform->type == GL_FLOAT;
                break;
            case Kind::VEC2:
                matches = uniform->type == GL_FLOAT_VEC2;
                break;
            case Kind::VEC3:
                matches = uniform->type == GL_FLOAT_VEC3;
                break;
            case Kind::VEC4:
                matches = uniform->type == GL_FLOAT_VEC4;
                break;
            case Kind::MAT4:
                matches = uniform->type == GL_FLOAT_MAT4;
                break;
            case Kind::SAMPLER:
                matches = uniform->type == GL_SAMPLER_2D;
                break;
        }
        if (!matches) {
            log("Cannot set the uniform %s: the program declares it as %s.", name.c_str(),
                kindName(uniform->type));
            return nullptr;
        }
    }
    // Reusing the entry keeps names unique, so setting "a" twice leaves one entry holding the
    // later value.
    for (Value& value : _values) {
        if (value.name == name) {
            value.kind = kind;
            value.uniform = uniform;
            return &value;
        }
    }
    _values.emplace_back();
    _values.back().name = name;
    _values.back().uniform = uniform;
    _values.back().kind = kind;
    return &_values.back();
}

void ProgramState::setUniformInt(const std::string& name, int v) {
    if (Value* value = prepare(name, Kind::INT)) {
        value->intValue = v;
    }
}

void ProgramState::setUniformFloat(const std::string& name, float v) {
    if (Value* value = prepare(name, Kind::FLOAT)) {
        value->floats[0] = v;
    }
}

void ProgramState::setUniformVec2(const std::string& name, const Vec2& v) {
    if (Value* value = prepare(name, Kind::VEC2)) {
        value->floats[0] = v.x;
        value->floats[1] = v.y;
    }
}

void ProgramState::setUniformVec3(const std::string& name, float x, float y, float z) {
    if (Value* value = prepare(name, Kind::VEC3)) {
        value->floats[0] = x;
        value->floats[1] = y;
        value->floats[2] = z;
    }
}

void ProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w) {
    if (Value* value = prepare(name, Kind::VEC4)) {
        value->floats[0] = x;
        value->floats[1] = y;
        value->floats[2] = z;
        value->floats[3] = w;
    }
}

void ProgramState::setUniformMat4(const std::string& name, const float (&matrix)[16]) {
    if (Value* value = prepare(name, Kind::MAT4)) {
        // The parameter is a reference to an array, so sizeof gives all 16 floats (64 bytes) and
        // not the size of a pointer.
        std::memcpy(value->floats, matrix, sizeof(matrix));
    }
}

void ProgramState::bindTexture(Value& value, Texture2D* texture) {
    setRetained(value.texture, texture);
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    if (Value* value = prepare(name, Kind::SAMPLER)) {
        bindTexture(*value, texture);
        // -1 makes apply() use the sampler's own unit, and undoes an explicit unit from an earlier
        // call.
        value->unit = -1;
    }
}

void ProgramState::setUniformTexture(const std::string& name, Texture2D* texture, int unit) {
    // 8 is the least that OpenGL ES 2.0 guarantees, and it stands if the query writes nothing. The
    // query needs a current GL context. With 8 units, 0 to 7 pass and 8 is refused before any
    // entry changes.
    GLint units = 8;
    glGetIntegerv(GL_MAX_COMBINED_TEXTURE_IMAGE_UNITS, &units);
    if (unit < 0 || unit >= units) {
        log("Cannot set the sampler %s to texture unit %d: units go from 0 to %d.", name.c_str(), unit,
            units - 1);
        return;
    }
    if (Value* value = prepare(name, Kind::SAMPLER)) {
        bindTexture(*value, texture);
        value->unit = unit;
    }
}

// Entries that the current program does not have are left out, because apply() skips them and
// binds nothing.
bool ProgramState::bindsTextures() const {
    for (const Value& value : _values) {
        if (value.kind == Kind::SAMPLER && value.uniform) {
            return true;
        }
    }
    return false;
}

// glUniform calls act on the current program, so pass true for programIsCurrent only when this
// very program is in use; otherwise the values would go to another one.
bool ProgramState::apply(unsigned emptyTexture, bool programIsCurrent) const {
    if (!_program || !_program->getProgram()) {
        return false;
    }
    if (!programIsCurrent) {
        glUseProgram(_program->getProgram());
    }
    // The unit of every sampler nobody set gets the empty texture, so that it reads transparent black. A
    // sampler with a value is bound below only: binding its unit twice would make GL revalidate its textures
    // at every draw, even when the texture stays the same.
    for (const GLProgram::Uniform* sampler : _program->getExtraSamplers()) {
        if (!hasSamplerValue(sampler)) {
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(sampler->textureUnit));
            glBindTexture(GL_TEXTURE_2D, emptyTexture);
        }
    }
    for (const Value& value : _values) {
        const GLProgram::Uniform* uniform = value.uniform;
        if (!uniform) {
            continue;
        }
        const GLint location = uniform->location;
        switch (value.kind) {
            case Kind::INT:
                glUniform1i(location, value.intValue);
                break;
            case Kind::FLOAT:
                glUniform1f(location, value.floats[0]);
                break;
            case Kind::VEC2:
                glUniform2fv(location, 1, value.floats);
                break;
            case Kind::VEC3:
                glUniform3fv(location, 1, value.floats);
                break;
            case Kind::VEC4:
                glUniform4fv(location, 1, value.floats);
                break;
            case Kind::MAT4:
                // OpenGL ES 2.0 accepts only GL_FALSE for the transpose argument, so the matrix
                // must already be column-major.
                glUniformMatrix4fv(location, 1, GL_FALSE, value.floats);
                break;
            case Kind::SAMPLER: {
                // With a stored unit of 3 the texture goes to unit 3; with -1 and a textureUnit of
                // 2 it goes to unit 2.
                const int unit = value.unit >= 0 ? value.unit : uniform->textureUnit;
                // Set every time: a program shared by states with and without explicit units.
                glUniform1i(location, unit);
                glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
                glBindTexture(GL_TEXTURE_2D, value.texture ? value.texture->getName() : emptyTexture);
                break;
            }
        }
    }
    // glBindTexture works on the active unit, and the loops above may have left another one
    // selected.
    glActiveTexture(GL_TEXTURE0);
    return true;
}

}  // namespace engine
