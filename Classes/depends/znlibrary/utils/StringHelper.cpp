// Text splitting by a separator and by the braced-list form of tool-table cells.
#include "depends/znlibrary/utils/StringHelper.h"

#include "engine/base/Log.h"

// Cuts text by searching forward for a separator and appending what lies between the matches. The
// braced form first isolates the text between two marks, then passes it to the plain split with a
// comma.
void StringHelper::split(const std::string& text, const std::string& separator,
                         std::vector<std::string>* list) {
    if (list == nullptr) {
        engine::log("StringHelper::split was given no list to fill.");
        return;
    }
    if (separator.empty()) {
        engine::log("StringHelper::split was given an empty separator; the text is kept whole.");
        list->push_back(text);
        return;
    }
    size_t start = 0;
    for (;;) {
        size_t found = text.find(separator, start);
        if (found == std::string::npos) {
            list->push_back(text.substr(start));
            return;
        }
        // With "," the text "a,,b" gives "a", "" and "b". After a trailing separator, start equals
        // the text's size, where substr yields an empty last part.
        list->push_back(text.substr(start, found - start));
        start = found + separator.size();
    }
}

bool StringHelper::splitWithForm(const std::string& text, std::vector<std::string>* list) {
    return splitWithForm(text, '{', '}', list);
}

bool StringHelper::splitWithForm(const std::string& text, char open, char close,
                                 std::vector<std::string>* list) {
    if (list == nullptr || text.empty()) {
        return false;
    }
    size_t p = text.find(open);
    size_t q = text.find(close);
    if (p == std::string::npos || q == std::string::npos || p > q) {
        return false;
    }
    std::string inner = text.substr(p + 1, q - p - 1);
    // The first closing mark ends the part, so "{a,{b},c}" isolates "a,{b", whose second opening
    // mark gets it refused.
    if (inner.empty() || inner.find(open) != std::string::npos || inner.find(close) != std::string::npos) {
        return false;
    }
    split(inner, ",", list);
    return true;
}
