// GoogleTest fixture giving each test a fresh engine from the test kit. Header only, for test programs.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/TestEngine.h"

namespace engine {
namespace testing {

class EngineTest : public ::testing::Test {
  protected:
    TestEngine engine;
};

// Same, with a GL context and renderer for tests that read pixels.
class RenderingTest : public ::testing::Test {
  protected:
    static TestEngineOptions renderingOptions() {
        TestEngineOptions options;
        options.rendering = true;
        return options;
    }
    TestEngine engine{renderingOptions()};
};

}  // namespace testing
}  // namespace engine
