// libFuzzer target for the layout reader: any bytes go through the node and timeline readers, which must
// refuse what is wrong with a log line and never crash or read out of bounds. Logs are silenced; the
// release pool is drained after each input so that memory stays flat.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"
#include "engine/base/ReleasePool.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/LayoutReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        engine::setLogSink([](const std::string&) {});
        engine::FileUtils::getInstance()->setAssetRoot("/nonexistent-fuzz-assets/");
        return true;
    }();
    (void)ready;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutReader::createNodeFromString(text, "fuzz input");
    engine::ui::LayoutReader::createTimelineFromString(text, "fuzz input");
    engine::ReleasePool::getInstance()->drain();
    return 0;
}
