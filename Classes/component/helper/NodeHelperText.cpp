// The scene helper's text splitting.
#include "component/helper/NodeHelperText.h"

#include "engine/base/Log.h"

std::vector<std::string> NodeHelperText::split(std::string text, std::string separator) {
    if (separator.empty()) {
        engine::log("A text cannot be split at an empty separator; it is kept whole.");
        return {text};
    }
    // Searched in the text itself, not in the text with a separator appended, so a separator that would
    // overlap the end of the text ("xa" at "aa") cannot swallow the last part.
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            parts.push_back(text.substr(start));
            break;
        }
        parts.push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    return parts;
}

std::string NodeHelperText::splitEdges(const std::string& text, const std::string& open,
                                       const std::string& close) {
    const size_t first = text.find_first_of(open);
    if (first == std::string::npos) {
        return std::string();
    }
    const size_t last = text.find(close, first + 1);
    if (last == std::string::npos || last <= first) {
        return std::string();
    }
    // The close's length comes off the end (a one-character close leaves the text between the marks). A
    // close longer than the distance would make that negative, and run on to the end of the text: empty.
    if (last - first < close.size()) {
        return std::string();
    }
    return text.substr(first + 1, last - first - close.size());
}
