// Log output and assertion reporting; the sink is guarded so worker threads may log too.
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Turns printf-style calls into lines and passes each to the installed sink, or to standard error.
// One mutex covers both replacing the sink and calling it, so lines are delivered one at a time.
// The mutex and sink are created on first use, which lets static initialisers elsewhere log.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LogSink& sinkSlot() {
    static LogSink sink;
    return sink;
}

void emit(const std::string& line) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (sinkSlot()) {
        // The sink runs with the mutex held, so it must not call log or setLogSink itself.
        sinkSlot()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

std::string formatV(const char* format, va_list args) {
    std::string text;
    if (format == nullptr) {
        return text;
    }
    va_list copy;
    // Measuring consumes an argument list, so it works on a copy and leaves `args` for the writing
    // pass.
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length > 0) {
        // The extra character is room for the terminator, trimmed afterwards: "ab" needs 3, then
        // shrinks to 2.
        text.resize(static_cast<size_t>(length) + 1);
        std::vsnprintf(text.data(), text.size(), format, args);
        text.resize(static_cast<size_t>(length));
    }
    return text;
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string line = formatV(format, args);
    va_end(args);
    emit(line);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

void assertFailed(const char* message, const char* file, const char* function, int line) {
    log("Assert failed: %s", message ? message : "");
    log("%s function:%s line:%d", file, function, line);
}

}  // namespace engine
