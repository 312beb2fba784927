// The program cache and the lazily built standard programs.
#include "engine/render/GLProgramCache.h"

#include "engine/base/Log.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"

namespace engine {

namespace {
// Keeps programs and their shared states in two maps under the same keys. A state request goes
// from getSharedProgramState to getGLProgram and, on a miss, to loadStandard, which compiles a
// built-in program and stores it. Replacing or removing a program also drops the state made from
// it, so the two maps stay in step.
GLProgramCache* instance = nullptr;
}

GLProgramCache* GLProgramCache::getInstance() {
    if (!instance) {
        instance = new GLProgramCache();
    }
    return instance;
}

void GLProgramCache::destroyInstance() {
    delete instance;
    instance = nullptr;
}

// Answers null without a log line for a key that is not standard. A failed build is not stored, so
// the next request compiles again.
GLProgram* GLProgramCache::loadStandard(const std::string& key) {
    const char* vertex = nullptr;
    const char* fragment = nullptr;
    if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR) {
        vertex = shaders::positionTextureColorVert;
        fragment = shaders::positionTextureColorFrag;
    } else if (key == GLProgram::SHADER_POSITION_TEXTURE_COLOR_ALPHA_TEST) {
        vertex = shaders::positionTextureColorVert;
        fragment = shaders::positionTextureColorAlphaTestFrag;
    } else if (key == GLProgram::SHADER_POSITION_COLOR) {
        vertex = shaders::positionColorVert;
        fragment = shaders::positionColorFrag;
    } else {
        return nullptr;
    }
    GLProgram* program = GLProgram::createWithByteArrays(vertex, fragment);
    if (!program) {
        log("Cannot build the standard program %s.", key.c_str());
        return nullptr;
    }
    _programs.insert(key, program);
    return program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) {
    if (GLProgram* program = _programs.at(key)) {
        return program;
    }
    return loadStandard(key);
}

void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) {
        log("Cannot add a null program to the program cache under %s.", key.c_str());
        return;
    }
    // Adding the same program again keeps its shared state; a different one would leave a state
    // that refers to the replaced program.
    if (_programs.at(key) != program) {
        _sharedStates.erase(key);
    }
    _programs.insert(key, program);
}

// A standard key removed here is compiled afresh at its next request.
void GLProgramCache::removeGLProgram(const std::string& key) {
    _sharedStates.erase(key);
    _programs.erase(key);
}

// Callers asking for one key get the same object, so a change made through it by one is seen by
// the others.
ProgramState* GLProgramCache::getSharedProgramState(const std::string& key) {
    if (ProgramState* state = _sharedStates.at(key)) {
        return state;
    }
    GLProgram* program = getGLProgram(key);
    if (!program) {
        log("Cannot make a program state: no program is cached under %s.", key.c_str());
        return nullptr;
    }
    ProgramState* state = ProgramState::create(program);
    _sharedStates.insert(key, state);
    return state;
}

}  // namespace engine
