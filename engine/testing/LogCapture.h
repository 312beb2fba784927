// Captures the engine log for a scope, for tests that run without a TestEngine (which captures it itself),
// so that a test can check the line it provokes and a clean run prints nothing. Any thread may log.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine {
namespace testing {

class LogCapture {
  public:
    LogCapture() {
        setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogCapture() { setLogSink(nullptr); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(_mutex);
        return _lines;
    }
    // Lines that hold `text`.
    size_t count(const std::string& text) const {
        std::lock_guard<std::mutex> lock(_mutex);
        size_t found = 0;
        for (const std::string& line : _lines) {
            found += line.find(text) != std::string::npos ? 1 : 0;
        }
        return found;
    }
    bool contains(const std::string& text) const { return count(text) > 0; }

  private:
    mutable std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace testing
}  // namespace engine
