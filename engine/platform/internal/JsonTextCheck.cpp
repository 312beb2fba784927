// The size and nesting check of raw JSON text (see JsonTextCheck.h): one pass that stops at the first level
// past the cap.
#include "engine/platform/internal/JsonTextCheck.h"

namespace engine {

JsonTextCheck checkJsonText(const std::string& text, size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return JsonTextCheck::TOO_LARGE;
    }
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > maxDepth) {
                return JsonTextCheck::TOO_DEEP;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return JsonTextCheck::ACCEPTED;
}

}  // namespace engine
