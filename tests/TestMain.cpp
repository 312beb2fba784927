// The main of every test program: sets the environment the tests run in, then runs them.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv) {
    // Test programs run many at a time, one process per test. Mesa rasterises on the test's own thread (a
    // pool of rasteriser threads per process only crowds the machine) and keeps no shader cache in the home
    // folder, so a test run leaves nothing behind. A caller's own setting wins.
    setenv("LP_NUM_THREADS", "0", 0);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 0);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
