// Cutting texts into lists: by a separator, and the "{a,b,c}" form that tool tables use to put several values
// in one cell. Static functions only; results are appended to the caller's list, which is never emptied
// first.
#pragma once

#include <string>
#include <vector>

class StringHelper {
  public:
    // Appends the parts of `text` between occurrences of `separator` (empty parts kept, nothing trimmed). An
    // empty separator cannot cut anything: the whole text is appended as one part and the mistake is logged.
    static void split(const std::string& text, const std::string& separator, std::vector<std::string>* list);
    // splitWithForm with the marks '{' and '}'.
    static bool splitWithForm(const std::string& text, std::vector<std::string>* list);
    // Appends the comma-separated items between the first `open` and the first `close` mark; false (and
    // nothing appended) when the text has no such non-empty, unnested part.
    static bool splitWithForm(const std::string& text, char open, char close, std::vector<std::string>* list);
};
