// The game's process-wide objects put back before each test, as a new process has them: the list is in
// GameReset.cpp, the one place where a new one is added. The game's test programs add it at start
// (tests/TestMain.cpp); the engine's own resets run after it (engine/testing/ProcessReset.h).
#pragma once

namespace gametest {

// Adds the game's resets to the test kit's list. Called once, by the main of the game's test programs.
void addGameResets();

}  // namespace gametest
