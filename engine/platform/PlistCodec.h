// The XML plist codec behind FileUtils' value maps and vectors: plist bytes to a Value and a Value to plist
// bytes, within the limits the caller gives (FileUtils gives its own). Pure functions, safe on any thread;
// FileUtils reads the files and writes them atomically.
#pragma once

#include <cstddef>
#include <string>

#include "engine/base/Value.h"

namespace engine {
namespace plist {

// What the codec refuses: input of more than `maxBytes` bytes, and values nested deeper than `maxDepth`
// levels (the root value is level 1).
struct Limits {
    size_t maxBytes = 0;
    int maxDepth = 0;
};

// Parses plist XML holding one value of `kind` into `out`. False after a log line that names the input as
// `source`.
bool parse(const char* bytes, size_t size, const std::string& source, Value::Type kind, const Limits& limits,
           Value& out);

// The whole plist document of `value`, which reads back equal (texts exactly; a float comes back as the same
// number in a double). False, with `why` set and `out` empty, when the value cannot be written so: nested
// deeper than the limits' depth, or a text or key holding NUL.
bool encode(const Value& value, const Limits& limits, std::string& out, std::string& why);

}  // namespace plist
}  // namespace engine
