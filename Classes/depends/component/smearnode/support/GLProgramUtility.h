// Programs of the smear canvases: a key unique to each canvas, compiling a program into the engine's program
// cache under that key, and setting a node's uniforms by name. Static operations only; engine thread only,
// with a current GL context.
#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {
class GLProgram;
class Node;
class ProgramState;
class Texture2D;
}  // namespace engine

class GLProgramUtility {
  public:
    // `name` followed by the owner's address ("%s%p"), so that every owner has a key of its own.
    static std::string generatedUniqueGLProgramKey(const std::string& name, const void* owner);
    // Compiles and links a new program (the cache is not asked first) and puts it in the program cache under
    // `key`, replacing what was there. A GL error pending after the compilation is logged. Null (logged)
    // when the program cannot be made.
    static engine::GLProgram* loadGLProgram(const char* vertexSource, const char* fragmentSource,
                                            const std::string& key);
    // The program state the node draws with, or null when it has none of its own.
    static engine::ProgramState* getGLProgramState(engine::Node* node);

    // Set the named uniform on the node's program state; nothing for a node without one.
    static void bindUniformInt(engine::Node* node, const std::string& name, int value);
    static void bindUniformFloat(engine::Node* node, const std::string& name, float value);
    static void bindUniformVec2(engine::Node* node, const std::string& name, const engine::Vec2& value);
    static void bindUniformVec4(engine::Node* node, const std::string& name, const engine::Color4F& value);
    static void bindUniformTexture(engine::Node* node, const std::string& name, engine::Texture2D* texture);
};
