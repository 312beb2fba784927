// The skeleton area's own JSON field reading, internal to the area (armature and skeleton files): a size and
// nesting cap checked before parsing, a parse that never throws, and typed field reads that fall back to a
// default when a field is missing, of the wrong kind or not finite. Nothing here logs except parseDocument;
// callers log what their data lacks.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>

namespace engine {
namespace jsonfields {

using Json = nlohmann::json;

// Largest accepted file and deepest accepted nesting of arrays and objects.
constexpr size_t MAX_DOCUMENT_BYTES = 16u * 1024u * 1024u;
constexpr int MAX_DEPTH = 32;

// Parses `text` into `out`; false (with a log line naming `what`) when it is too big, too deep or not JSON.
bool parseDocument(const std::string& text, const std::string& what, Json& out);

// Member `key` of `object` when `object` is an object and has it, else null.
const Json* member(const Json& object, const char* key);
const Json* arrayMember(const Json& object, const char* key);
const Json* objectMember(const Json& object, const char* key);

float readFloat(const Json& object, const char* key, float fallback);
// Whole numbers; a fractional value is truncated, values outside [min, max] are clamped.
int readInt(const Json& object, const char* key, int fallback, int min, int max);
bool readBool(const Json& object, const char* key, bool fallback);
std::string readString(const Json& object, const char* key, const std::string& fallback = std::string());
// A number value itself (for arrays of numbers); `fallback` when it is not a finite number.
float asFloat(const Json& value, float fallback);

}  // namespace jsonfields
}  // namespace engine
