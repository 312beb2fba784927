// The resets of process-wide state run before each test, the engine's own listed here.
#include "engine/testing/ProcessReset.h"

#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/nodes/Label.h"
#include "engine/platform/EngineThread.h"
#include "engine/platform/UserDefault.h"
#include "engine/scene/GLView.h"

namespace engine {
namespace testing {
namespace {

std::vector<std::function<void()>>& addedResets() {
    static std::vector<std::function<void()>> resets;
    return resets;
}

// The engine's objects that outlive an engine of the test kit. A new one goes here, with a reset that puts
// it back as a new process has it.
void resetEngineState() {
    AudioEngine::destroyInstance();  // the music, volumes, effect ids and the record of calls
    Label::resetFontSettings();      // the system and fallback fonts, the characters reported missing
    UserDefault::setChangeObserver(nullptr);  // the game's observer of stored settings
    GLView::setGLContextAttrs(GLContextAttrs());
    EngineThread::dropPending();
}

}  // namespace

void addProcessReset(std::function<void()> reset) {
    addedResets().push_back(std::move(reset));
}

void resetProcessState() {
    for (const std::function<void()>& reset : addedResets()) {
        reset();
    }
    resetEngineState();
}

}  // namespace testing
}  // namespace engine
