// Defensive JSON field reading for armature and skeleton files (see JsonFields.h).
#include "engine/skeleton/internal/JsonFields.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/platform/internal/JsonTextCheck.h"

namespace engine {
namespace jsonfields {

// Reads JSON so that bad input ends in a false result or a fallback value. parseDocument rejects
// text in stages, from emptiness through size and depth to syntax, and guarantees an object at the
// root on success. The typed readers all look a key up through member, then check the kind of
// value before converting it, so a missing key and a wrong kind look the same to the caller.
bool parseDocument(const std::string& text, const std::string& what, Json& out) {
    if (text.empty()) {
        log("Cannot read %s: the file is missing or empty.", what.c_str());
        return false;
    }
    // Runs before the parser, so text over either limit never gets built into a tree.
    switch (checkJsonText(text, MAX_DOCUMENT_BYTES, MAX_DEPTH)) {
        case JsonTextCheck::TOO_LARGE:
            log("Cannot read %s: %zu bytes is more than the %zu allowed.", what.c_str(), text.size(),
                MAX_DOCUMENT_BYTES);
            return false;
        case JsonTextCheck::TOO_DEEP:
            log("Cannot read %s: it nests deeper than %d levels.", what.c_str(), MAX_DEPTH);
            return false;
        case JsonTextCheck::ACCEPTED:
            break;
    }
    // The last argument turns exceptions off; broken text gives a discarded value instead, tested
    // next.
    out = Json::parse(text, nullptr, false);
    if (out.is_discarded()) {
        log("Cannot read %s: it is not valid JSON.", what.c_str());
        return false;
    }
    if (!out.is_object()) {
        log("Cannot read %s: the document is not a JSON object.", what.c_str());
        return false;
    }
    return true;
}

const Json* member(const Json& object, const char* key) {
    if (!object.is_object()) {
        return nullptr;
    }
    auto it = object.find(key);
    // The pointer refers into the object itself, so it must not outlive the object or a change to
    // it.
    return it == object.end() ? nullptr : &*it;
}

const Json* arrayMember(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value && value->is_array() ? value : nullptr;
}

const Json* objectMember(const Json& object, const char* key) {
    const Json* value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

float asFloat(const Json& value, float fallback) {
    if (!value.is_number()) {
        return fallback;
    }
    const double d = value.get<double>();
    // The bound keeps the cast within float's range, about 3.4e38. A larger value such as 1e31
    // gives the fallback and is not clamped.
    if (!std::isfinite(d) || std::fabs(d) > 1e30) {
        return fallback;
    }
    return static_cast<float>(d);
}

float readFloat(const Json& object, const char* key, float fallback) {
    const Json* value = member(object, key);
    return value ? asFloat(*value, fallback) : fallback;
}

int readInt(const Json& object, const char* key, int fallback, int min, int max) {
    const Json* value = member(object, key);
    if (!value || !value->is_number()) {
        return fallback;
    }
    const double d = value->get<double>();
    // NaN would pass both comparisons below and reach the cast to int, which is undefined for it.
    if (!std::isfinite(d)) {
        return fallback;
    }
    // Clamping happens on the double, before the cast, so 3e9 cannot overflow an int. With a range
    // of 0 to 10, 12.5 gives 10, 3.9 gives 3 and -2 gives 0.
    if (d < min) {
        return min;
    }
    if (d > max) {
        return max;
    }
    return static_cast<int>(d);
}

bool readBool(const Json& object, const char* key, bool fallback) {
    const Json* value = member(object, key);
    return value && value->is_boolean() ? value->get<bool>() : fallback;
}

std::string readString(const Json& object, const char* key, const std::string& fallback) {
    const Json* value = member(object, key);
    return value && value->is_string() ? value->get<std::string>() : fallback;
}

}  // namespace jsonfields
}  // namespace engine
