// Putting the process back as a new one has it, before each test: every test program runs all its tests in
// one process (as a developer runs it, shuffled or not), and a process-wide object keeps what one test left
// to the next. This is the one list of such resets: the engine's own objects are listed in ProcessReset.cpp,
// the game's are added by its test support (tests/support/game). The test kit's TestEngine still boots and
// tears down the engine's singletons (director, files, settings, caches) with each engine.
#pragma once

#include <functional>

namespace engine {
namespace testing {

// Adds a reset, which puts one process-wide object back as a new process has it (or drops it, to be built
// anew on first use). It runs before the engine's own resets, after those added before it.
void addProcessReset(std::function<void()> reset);

// Runs every reset added, then the engine's own. The shared test main calls it before each test; no engine
// may be alive (objects dropped here must not be dropped under a running scene).
void resetProcessState();

}  // namespace testing
}  // namespace engine
