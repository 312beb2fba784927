// The engine log (printf-style, one line per call) and the assertion that logs and carries on.
// Output goes to standard error unless a sink is installed (the test kit captures lines that way).
// Never pass data as the format: log("%s", text).
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace engine {

// The text a printf-style format makes of its arguments; empty for a null format or a formatting error.
std::string formatV(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Receives every log line (without a trailing newline). An empty sink restores standard error.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

// Logs "Assert failed: <message>" and "<file> function:<function> line:<line>"; execution continues.
void assertFailed(const char* message, const char* file, const char* function, int line);

}  // namespace engine

#define ENGINE_ASSERT(cond, msg)                                         \
    do {                                                                 \
        if (!(cond)) {                                                   \
            ::engine::assertFailed((msg), __FILE__, __func__, __LINE__); \
        }                                                                \
    } while (0)
