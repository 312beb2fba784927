// GoogleTest fixture for tests that drive the game's bridges through the real Java virtual machine: a fresh
// engine from the test kit, and the Java side's script and deliveries reset before each test.
#pragma once

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "tests/support/jvm/JavaTestVM.h"

namespace javatest {

class JavaEngineTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override {
        ASSERT_NE(vm(), nullptr) << "the test needs a Java virtual machine";
        script::reset();
    }
};

}  // namespace javatest
