// Check macros for the failure pattern used across the tree: log a sentence that names what failed,
// then answer a neutral value (null, 0, false or an empty text).
#pragma once

#include "engine/base/Log.h"

// If `cond` is false: log the printf-style message and return `value`.
#define ENGINE_CHECK_RETURN(cond, value, ...) \
    do {                                      \
        if (!(cond)) {                        \
            ::engine::log(__VA_ARGS__);       \
            return value;                     \
        }                                     \
    } while (0)

// If `cond` is false: log the printf-style message and return (from a void function).
#define ENGINE_CHECK(cond, ...)         \
    do {                                \
        if (!(cond)) {                  \
            ::engine::log(__VA_ARGS__); \
            return;                     \
        }                               \
    } while (0)
