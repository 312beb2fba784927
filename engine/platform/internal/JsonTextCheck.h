// A cheap look at raw JSON text before it is parsed: its size and its deepest nesting of arrays and objects,
// counted outside strings, so that a recursive parser never descends deeper than its caller allows. Logs
// nothing: the caller names what it was reading.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

enum class JsonTextCheck {
    ACCEPTED,
    TOO_LARGE,  // more than the allowed bytes
    TOO_DEEP,   // arrays and objects nest deeper than allowed
};

// Whether `text` is at most `maxBytes` long and nests at most `maxDepth` levels (a document of one object is
// one level). Brackets inside strings, escaped quotes included, do not count.
JsonTextCheck checkJsonText(const std::string& text, size_t maxBytes, int maxDepth);

}  // namespace engine
