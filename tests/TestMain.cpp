// The main of every test program: sets the environment the tests run in, puts the process back as a new one
// has it before each test (engine/testing/ProcessReset.h; the game's programs add the game's resets), runs
// them, and lets go of what the last one left.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/testing/ProcessReset.h"

#ifdef GAME_TEST_PROGRAM
#include "tests/support/game/GameReset.h"
#endif

namespace {

// Before each test, the process-wide state any earlier test left: a program's tests run in one process.
class ProcessResetListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { engine::testing::resetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    // Test programs run many at a time, one process per test. Mesa rasterises on the test's own thread (a
    // pool of rasteriser threads per process only crowds the machine) and keeps no shader cache in the home
    // folder, so a test run leaves nothing behind. A caller's own setting wins.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ::testing::InitGoogleTest(&argc, argv);
#ifdef GAME_TEST_PROGRAM
    gametest::addGameResets();
#endif
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessResetListener());
    const int result = RUN_ALL_TESTS();
    // What the last test left goes too, before the leak checker of a sanitized build looks at the heap.
    engine::testing::resetProcessState();
    return result;
}
