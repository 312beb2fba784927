// The Android log: one engine log line per call, and the entry with its priority and tag to the sink.
#include "engine/platform/AndroidLog.h"

#include <cstdarg>
#include <mutex>

#include "engine/base/Log.h"

namespace engine {
namespace {

std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

AndroidLogSink& sinkSlot() {
    static AndroidLogSink sink;
    return sink;
}

}  // namespace

void androidLogPrint(int priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    AndroidLogEntry entry{priority, tag != nullptr ? tag : "", formatV(format, args)};
    va_end(args);
    log("%s: %s", entry.tag.c_str(), entry.message.c_str());
    AndroidLogSink sink;
    {
        std::lock_guard<std::mutex> lock(sinkMutex());
        sink = sinkSlot();
    }
    if (sink) {
        sink(entry);
    }
}

void setAndroidLogSink(AndroidLogSink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    sinkSlot() = std::move(sink);
}

}  // namespace engine
