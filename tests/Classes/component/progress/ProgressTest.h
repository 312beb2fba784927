// Fixture of the progress tests: a fresh engine from the test kit whose asset root is its temporary writable
// folder, so each test writes its tables as real files; the stored settings live in the same folder.
// restart() ends the run as a killed process would: the settings are dropped without a flush and read back
// from their file by the next user.
#pragma once

#include <fstream>
#include <string>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "engine/testing/EngineTest.h"

class ProgressTest : public engine::testing::EngineTest {
  protected:
    void SetUp() override { engine::FileUtils::getInstance()->setAssetRoot(engine.writablePath()); }

    // Writes the table `name` (a path under the asset root; its folder must exist or be "configs/").
    void writeTable(const std::string& name, const std::string& text) {
        engine::FileUtils::getInstance()->createDirectory(engine.writablePath() + "configs");
        std::ofstream(engine.writablePath() + name, std::ios::binary) << text;
    }

    void restart() { engine::UserDefault::destroyInstance(); }

    static engine::UserDefault* store() { return engine::UserDefault::getInstance(); }
};
