// The stroke sampler: one touch move turned into evenly spaced stamp positions, for the smear canvases and
// the nail designer's glitter painter. No state; any thread.
#pragma once

#include <vector>

#include "engine/base/Geometry.h"

namespace smearMath {

// With d the distance from `from` to `to`: the points from + (to - from) * i / d for i = 0, k, 2k, ... while
// i is below d truncated to a whole number, where k is `step` truncated to a whole number. The end point is
// never included (the next segment starts there); a segment shorter than 1 point gives no point. A step
// below 1 counts as 1, so the sampling always advances.
std::vector<engine::Vec2> interpolate(engine::Vec2 from, engine::Vec2 to, float step);

}  // namespace smearMath
