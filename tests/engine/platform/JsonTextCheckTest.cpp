// The raw-text check before JSON parsing: the size cap, the nesting cap at its exact edge, and brackets that
// do not count because they sit inside strings.
#include "engine/platform/internal/JsonTextCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace engine {
namespace {

std::string nested(int levels) {
    return std::string(size_t(levels), '[') + std::string(size_t(levels), ']');
}

TEST(JsonTextCheck, JudgesSizeAndNestingOutsideStrings) {
    struct Case {
        const char* name;
        std::string text;
        size_t maxBytes;
        JsonTextCheck expected;
    };
    const Case cases[] = {
        {"empty text", "", 16, JsonTextCheck::ACCEPTED},
        {"flat object", R"({"a": 1, "b": [2]})", 64, JsonTextCheck::ACCEPTED},
        {"exactly the byte cap", std::string(16, ' '), 16, JsonTextCheck::ACCEPTED},
        {"one byte past the cap", std::string(17, ' '), 16, JsonTextCheck::TOO_LARGE},
        {"size is judged before depth", nested(9), 10, JsonTextCheck::TOO_LARGE},
        {"exactly the depth cap", nested(4), 64, JsonTextCheck::ACCEPTED},
        {"one level past the cap", nested(5), 64, JsonTextCheck::TOO_DEEP},
        {"siblings do not add up", "[[[[]],[[]],{\"a\":[]}]]", 64, JsonTextCheck::ACCEPTED},
        {"objects count like arrays", "{\"a\":{\"b\":{\"c\":{\"d\":{}}}}}", 64, JsonTextCheck::TOO_DEEP},
        {"brackets inside a string", "[\"[[[[[{{{{{\"]", 64, JsonTextCheck::ACCEPTED},
        {"an escaped quote keeps the string open", "[\"\\\"[[[[[\"]", 64, JsonTextCheck::ACCEPTED},
        {"an escaped backslash closes it", "[\"\\\\\",[[[[]]]]]", 64, JsonTextCheck::TOO_DEEP},
        {"an unclosed document past the cap", std::string(5, '{'), 64, JsonTextCheck::TOO_DEEP},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(checkJsonText(c.text, c.maxBytes, 4), c.expected) << c.name;
    }
}

TEST(JsonTextCheck, StopsAtTheFirstLevelPastTheCapOfAHugeDocument) {
    // Ten million brackets: the answer comes from the first 65, and nothing recurses.
    EXPECT_EQ(checkJsonText(nested(5000000), 16u * 1024u * 1024u, 64), JsonTextCheck::TOO_DEEP);
}

}  // namespace
}  // namespace engine
