// Programs by key, including the standard ones (made on first request, so a GL context must be current then).
// Adding under an existing key replaces the program (and drops the shared state of that key).
// Singleton on the engine thread; destroyInstance() for a fresh engine in tests.
#pragma once

#include <string>

#include "engine/base/Map.h"

namespace engine {

class GLProgram;
class ProgramState;

class GLProgramCache {
  public:
    static GLProgramCache* getInstance();
    static void destroyInstance();

    // The program under `key`, or null. Standard keys are compiled on first request.
    GLProgram* getGLProgram(const std::string& key);
    void addGLProgram(GLProgram* program, const std::string& key);
    void removeGLProgram(const std::string& key);
    // The shared program state of the program under `key` (made on first request), or null.
    ProgramState* getSharedProgramState(const std::string& key);

  private:
    GLProgramCache() = default;
    GLProgram* loadStandard(const std::string& key);

    Map<std::string, GLProgram*> _programs;
    Map<std::string, ProgramState*> _sharedStates;
};

}  // namespace engine
