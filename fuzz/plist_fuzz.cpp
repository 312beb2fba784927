// libFuzzer target for the plist codec: any input is read as a dictionary and as an array, or refused; what
// reads is written again, which must succeed, and the written plist must read back equal.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "engine/platform/PlistCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::quiet();
    const char* bytes = reinterpret_cast<const char*>(data);
    for (engine::Value::Type kind : {engine::Value::Type::MAP, engine::Value::Type::VECTOR}) {
        engine::Value value;
        if (!engine::plist::parse(bytes, size, "fuzz input", kind, fuzz::PLIST_LIMITS, value)) {
            continue;
        }
        std::string written;
        std::string why;
        engine::Value again;
        if (!engine::plist::encode(value, fuzz::PLIST_LIMITS, written, why) ||
            !engine::plist::parse(written.data(), written.size(), "written", kind, fuzz::PLIST_LIMITS,
                                  again) ||
            !fuzz::sameValue(value, again)) {
            std::abort();
        }
    }
    return 0;
}
