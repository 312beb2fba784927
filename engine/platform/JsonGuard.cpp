// The size and nesting check of raw JSON text (see JsonGuard.h): one pass that stops at the first level past
// the cap.
#include "engine/platform/JsonGuard.h"

namespace engine {

JsonGuard checkJsonText(const std::string& text, size_t maxBytes, int maxDepth) {
    if (text.size() > maxBytes) {
        return JsonGuard::TOO_LARGE;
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
                return JsonGuard::TOO_DEEP;
            }
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return JsonGuard::ACCEPTED;
}

}  // namespace engine
