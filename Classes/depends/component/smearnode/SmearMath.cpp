// The stroke sampler: evenly spaced stamp positions along one move.
#include "depends/component/smearnode/SmearMath.h"

#include <algorithm>
#include <cmath>

namespace smearMath {

namespace {

// The most points one segment is given room for up front; a longer one grows as usual.
constexpr float RESERVE_LIMIT = 4096.0f;

}  // namespace

std::vector<engine::Vec2> interpolate(engine::Vec2 from, engine::Vec2 to, float step) {
    std::vector<engine::Vec2> points;
    const float distance = from.distance(to);
    if (!(distance >= 1.0f)) {  // also a distance that is not a number
        return points;
    }
    const float end = std::trunc(distance);
    const float advance = step >= 1.0f ? step : 1.0f;
    points.reserve(size_t(std::min(std::ceil(end / std::trunc(advance)), RESERVE_LIMIT)));
    const engine::Vec2 delta = to - from;
    // i is a whole number; adding the step and truncating advances it by the step's whole part.
    for (float i = 0.0f; i < end; i = std::trunc(i + advance)) {
        const float t = i / distance;
        points.emplace_back(from.x + delta.x * t, from.y + delta.y * t);
    }
    return points;
}

}  // namespace smearMath
