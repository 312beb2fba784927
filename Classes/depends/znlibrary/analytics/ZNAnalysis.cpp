// The analytics facade and its visit timer.
#include "depends/znlibrary/analytics/ZNAnalysis.h"

#include <cstdio>
#include <utility>

#include "depends/component/data/InstanceSlot.h"
#include "depends/znlibrary/analytics/android/AnalyticsJNI.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

namespace {

void printMark() {
    std::fputs("***************************\n", stdout);
}

}  // namespace

ZNAnalysis* ZNAnalysis::getInstance() {
    return InstanceSlot<ZNAnalysis, AtExit::KEEP>::get([] { return new ZNAnalysis(); });
}

void ZNAnalysis::destroyInstance() {
    InstanceSlot<ZNAnalysis, AtExit::KEEP>::drop();
}

void ZNAnalysis::sendEvent(std::string name, std::string value) {
    AnalyticsJNI::getInstance()->sendEvent(std::move(name), std::move(value));
}

void ZNAnalysis::sendEvent(std::string name, std::string value, std::map<std::string, std::string> entries) {
    AnalyticsJNI::getInstance()->sendEvent(std::move(name), std::move(value), std::move(entries));
}

void ZNAnalysis::beginEvent(std::string /*name*/) {
    printMark();
    // The time is cut to whole seconds here and again in endEvent, so the value sent counts the
    // second boundaries crossed: a visit from 1999 ms to 2000 ms gives 1, one from 1000 ms to 1999
    // ms gives 0. A second beginEvent simply overwrites the start.
    _startSeconds = currentTimeMillis() / 1000;
    _started = true;
}

void ZNAnalysis::endEvent(std::string name) {
    printMark();
    // The flag is needed because a start of 0 would otherwise turn the whole wall-clock time into
    // a duration.
    if (!_started) {
        engine::log("ZNAnalysis::endEvent: \"%s\" ended before any visit began; no duration is sent.",
                    name.c_str());
        return;
    }
    const int64_t seconds = currentTimeMillis() / 1000 - _startSeconds;
    // The name is moved only here, after the log branch that still reads it; the seconds travel as
    // decimal text.
    sendEvent(std::move(name), std::to_string(seconds));
}

int64_t ZNAnalysis::currentTimeMillis() {
    int64_t seconds = 0;
    int64_t microseconds = 0;
    engine::Clock::timeOfDay(&seconds, &microseconds);
    // Both parts are brought to milliseconds and the rest is cut off: 5 s and 250999 us give 5250.
    return seconds * 1000 + microseconds / 1000;
}

void ZNAnalysis::setDebugMode(bool debug) {
    AnalyticsJNI::getInstance()->setDebugMode(debug);
}

bool ZNAnalysis::getDebugMode() {
    return AnalyticsJNI::getInstance()->getDebugMode();
}

void ZNAnalysis::endSession() {
    AnalyticsJNI::getInstance()->endSession();
}
