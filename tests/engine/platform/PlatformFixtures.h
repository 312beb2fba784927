// Helpers for the platform tests: a unique temporary folder removed afterwards, and a capture of the
// engine log. Both are plain RAII objects; the engine code under test is the real one.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine::test {

class TempFolder {
  public:
    TempFolder() {
        static std::atomic<int> counter{0};
        _path = (std::filesystem::temp_directory_path() /
                 ("engine-platform-" + std::to_string(::getpid()) + "-" + std::to_string(++counter)))
                    .string();
        std::filesystem::create_directories(_path);
    }
    ~TempFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // The folder, without a trailing '/'.
    const std::string& path() const { return _path; }
    std::string operator/(const std::string& name) const { return _path + "/" + name; }

    // Writes `bytes` to `name` under the folder, creating parent folders.
    std::string write(const std::string& name, const std::string& bytes) const {
        std::string full = *this / name;
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream(full, std::ios::binary) << bytes;
        return full;
    }

    std::vector<std::string> names() const {
        std::vector<std::string> result;
        for (const auto& entry : std::filesystem::directory_iterator(_path)) {
            result.push_back(entry.path().filename().string());
        }
        return result;
    }

  private:
    std::string _path;
};

inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class LogCapture {
  public:
    LogCapture() {
        setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const { return _lines; }
    bool contains(const std::string& part) const {
        for (const std::string& line : _lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    void clear() { _lines.clear(); }

  private:
    std::vector<std::string> _lines;
};

}  // namespace engine::test
