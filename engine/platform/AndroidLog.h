// The Android log as the game's bridges call it. Here every line goes through engine::log as
// "<tag>: <message>" whatever its priority, so tests capture bridge lines with the rest of the log.
// The message is formatted once and passed to engine::log as data, never as a format.
#pragma once

#include <cstdarg>
#include <string>

#include "engine/base/Log.h"

namespace engine {

enum AndroidLogPriority {
    ANDROID_LOG_UNKNOWN = 0,
    ANDROID_LOG_DEFAULT,
    ANDROID_LOG_VERBOSE,
    ANDROID_LOG_DEBUG,
    ANDROID_LOG_INFO,
    ANDROID_LOG_WARN,
    ANDROID_LOG_ERROR,
    ANDROID_LOG_FATAL,
    ANDROID_LOG_SILENT,
};

inline void androidLogPrint(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

inline void androidLogPrint(int priority, const char* tag, const char* format, ...) {
    (void)priority;
    va_list args;
    va_start(args, format);
    std::string message = formatV(format, args);
    va_end(args);
    log("%s: %s", tag != nullptr ? tag : "", message.c_str());
}

}  // namespace engine
