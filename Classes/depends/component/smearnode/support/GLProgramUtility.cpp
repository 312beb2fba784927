// The smear canvases' programs: unique keys, compilation into the program cache, uniforms by name.
#include "depends/component/smearnode/support/GLProgramUtility.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/GLProgramCache.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Node.h"

// Builds cache keys, compiles shader programs into the engine's program cache and passes uniform
// values on to nodes. A canvas joins a name to its own address to get a key, then hands that key
// to loadGLProgram with its two sources. Uniforms take another path: every bind function asks
// getGLProgramState for the node's state and writes there by name. The class keeps no state, so a
// value bound before the node has a program state is dropped and must be bound again later.
std::string GLProgramUtility::generatedUniqueGLProgramKey(const std::string& name, const void* owner) {
    char address[32];
    std::snprintf(address, sizeof(address), "%p", owner);
    return name + address;
}

engine::GLProgram* GLProgramUtility::loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                                   const std::string& key) {
    engine::GLProgram* program = engine::GLProgram::createWithByteArrays(vertexSource, fragmentSource);
    // Read before the null check so that an error is logged even when no program came back. The
    // error alone does not fail the load: a program that was made is still cached and returned.
    if (unsigned error = engine::GLProgram::takePendingGLError()) {
        engine::log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, "loadGLProgram", __LINE__);
    }
    if (!program) {
        engine::log("Cannot make the program %s: it does not compile or link.", key.c_str());
        return nullptr;
    }
    // Reached only with a usable program, so a failed load leaves whatever the cache holds under
    // this key untouched.
    engine::GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

// The one null check for all bind functions: a null node and a node without a state both end as
// null here, which callers treat as nothing to do.
engine::ProgramState* GLProgramUtility::getGLProgramState(engine::Node* node) {
    return node ? node->getProgramState() : nullptr;
}

void GLProgramUtility::bindUniformInt(engine::Node* node, const std::string& name, int value) {
    if (engine::ProgramState* state = getGLProgramState(node)) {
        state->setUniformInt(name, value);
    }
}

void GLProgramUtility::bindUniformFloat(engine::Node* node, const std::string& name, float value) {
    if (engine::ProgramState* state = getGLProgramState(node)) {
        state->setUniformFloat(name, value);
    }
}

void GLProgramUtility::bindUniformVec2(engine::Node* node, const std::string& name,
                                       const engine::Vec2& value) {
    if (engine::ProgramState* state = getGLProgramState(node)) {
        state->setUniformVec2(name, value);
    }
}

void GLProgramUtility::bindUniformVec4(engine::Node* node, const std::string& name,
                                       const engine::Color4F& value) {
    if (engine::ProgramState* state = getGLProgramState(node)) {
        state->setUniformVec4(name, value);
    }
}

void GLProgramUtility::bindUniformTexture(engine::Node* node, const std::string& name,
                                          engine::Texture2D* texture) {
    if (engine::ProgramState* state = getGLProgramState(node)) {
        state->setUniformTexture(name, texture);
    }
}
