// GoogleTest fixture for readers of asset files that need no engine: a fresh file utilities instance whose
// asset root is an empty temporary folder, removed after the test, plus log capture. Tests write their
// tables, values files and pictures into it as real files. Header only, for test programs.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace testing {

class TempAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("game-assets-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root);
        engine::FileUtils::destroyInstance();
        engine::FileUtils::getInstance()->setAssetRoot(root.string());
        engine::setLogSink([this](const std::string& line) { logged.push_back(line); });
    }
    void TearDown() override {
        engine::setLogSink(nullptr);
        engine::ReleasePool::getInstance()->drain();
        engine::FileUtils::destroyInstance();
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }

    // Writes `bytes` to the asset `name` (folders made as needed).
    void writeAsset(const std::string& name, const std::string& bytes) {
        std::filesystem::path file = root / name;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    bool loggedLine(const std::string& line) const {
        for (const std::string& l : logged) {
            if (l == line) {
                return true;
            }
        }
        return false;
    }

    std::filesystem::path root;
    std::vector<std::string> logged;
};

}  // namespace testing
}  // namespace engine
