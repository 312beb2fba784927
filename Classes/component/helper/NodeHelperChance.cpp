// The scene helper's random numbers, drawn through the engine's chance seam.
#include "component/helper/NodeHelperChance.h"

#include <cmath>

#include "engine/base/Check.h"
#include "engine/base/Log.h"
#include "engine/platform/Clock.h"

using engine::Chance;

namespace {

constexpr const char* BOUNDS_ASSERT = "最小值大于最大值错误";

}  // namespace

int NodeHelperChance::randomI(int min, int max) {
    if (max < min) {
        ENGINE_ASSERT(false, BOUNDS_ASSERT);
        return min;
    }
    // In 64 bits, so that the widest range neither overflows nor divides by zero.
    const int64_t range = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + Chance::rand() % range);
}

float NodeHelperChance::randomF(float min, float max, float digits) {
    if (min > max) {
        ENGINE_ASSERT(false, BOUNDS_ASSERT);
        return min;
    }
    const float c = std::pow(10.0f, digits);
    const float steps = max * c - min * c + c;
    // No step (a vanishing 10^digits) or not a number: nothing to draw from.
    if (!(steps >= 1.0f)) {
        engine::log(
            "A random decimal between %f and %f with %f digits has no step to draw; answering the lower "
            "bound.",
            static_cast<double>(min), static_cast<double>(max), static_cast<double>(digits));
        return min;
    }
    const int64_t n = steps >= 2147483648.0f ? 2147483648LL : static_cast<int64_t>(steps);
    return (static_cast<float>(Chance::rand() % n) + min * c) / c;
}

bool NodeHelperChance::percentToDo(float p) {
    return static_cast<float>(Chance::rand() % 100 + 1) <= p * 100.0f;
}
