// Names for the cases of parameterised tests, so that ctest lists "Suite.Test/TheCaseName" and never the
// raw bytes of a case. Header only, for test programs.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace engine {
namespace testing {

// A text as a test name: letters and digits stay, every other run of characters becomes one '_' (none at
// either end); an empty result is "Empty".
inline std::string testName(const std::string& text) {
    std::string name;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            name += c;
        } else if (!name.empty() && name.back() != '_') {
            name += '_';
        }
    }
    if (!name.empty() && name.back() == '_') {
        name.pop_back();
    }
    return name.empty() ? "Empty" : name;
}

// The name generator of cases that carry a `name`:
//   INSTANTIATE_TEST_SUITE_P(Cases, Suite, ::testing::Values(...), engine::testing::CaseName());
struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return testName(info.param.name);
    }
};

}  // namespace testing
}  // namespace engine
