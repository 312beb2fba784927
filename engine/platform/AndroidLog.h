// The Android log as the game's bridges call it. Every line goes through engine::log as "<tag>: <message>"
// whatever its priority, so tests capture bridge lines with the rest of the log; an Android log sink also
// receives each line with its priority and tag kept apart (the test kit records them so). The message is
// formatted once and passed on as data, never as a format. Safe from any thread.
#pragma once

#include <functional>
#include <string>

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

// One Android log line as it was written: the priority, the tag ("" for a null tag) and the message.
struct AndroidLogEntry {
    int priority = ANDROID_LOG_UNKNOWN;
    std::string tag;
    std::string message;
};

void androidLogPrint(int priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// Receives every Android log line, after the engine log has it. An empty sink stops the delivery.
using AndroidLogSink = std::function<void(const AndroidLogEntry& entry)>;
void setAndroidLogSink(AndroidLogSink sink);

}  // namespace engine
