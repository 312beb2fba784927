// The stroke sampler: stamp positions at whole-number distances from the start, the end point never
// included, short segments empty, and a step below 1 still advancing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "depends/component/smearnode/SmearMath.h"
#include "engine/testing/CaseName.h"

namespace {

using engine::Vec2;

// A name, the arguments of one call and the points it must return, in order. The step is handed
// over as written, so a case can hold zero, a negative number, infinity or not-a-number.
struct SampleCase {
    std::string name;
    Vec2 from;
    Vec2 to;
    float step;
    std::vector<Vec2> expected;
};

class SmearMathInterpolate : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SmearMathInterpolate, GivesThePointsAtWholeStepsBeforeTheEnd) {
    const SampleCase& c = GetParam();
    const std::vector<Vec2> points = smearMath::interpolate(c.from, c.to, c.step);
    // The sizes must agree before the loop, because it indexes the expected points by the
    // positions of the returned ones. A fatal check stops the test here, where a plain one would
    // read past the shorter list.
    ASSERT_EQ(points.size(), c.expected.size());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_NEAR(points[i].x, c.expected[i].x, 1e-4f) << "point " << i;
        EXPECT_NEAR(points[i].y, c.expected[i].y, 1e-4f) << "point " << i;
    }
}

// Builds expected points on the line y = 0, which suits the horizontal segments. An expected point
// off that line has to be written out in full, as in the diagonal case.
std::vector<Vec2> alongX(std::initializer_list<float> xs) {
    std::vector<Vec2> points;
    for (float x : xs) {
        points.emplace_back(x, 0.0f);
    }
    return points;
}

// The diagonal from (1,1) to (7,9) has sides 6 and 8, so its length is 10. Step 5 gives the start
// and the half-way point (4,5), and the end is left out. A step of 2.7 counts as 2, giving 0 to 8.
// A length of 10.5 counts as 10, so the position 10 is already the end and is missing, and a
// length of 0.9 counts as 0 and gives nothing.
INSTANTIATE_TEST_SUITE_P(
    , SmearMathInterpolate,
    ::testing::Values(
        SampleCase{"step_5_over_10", Vec2(0, 0), Vec2(10, 0), 5, alongX({0, 5})},
        SampleCase{"fractional_step_advances_by_its_whole_part", Vec2(0, 0), Vec2(10, 0), 2.7f,
                   alongX({0, 2, 4, 6, 8})},
        SampleCase{"length_10_5_stops_below_10", Vec2(0, 0), Vec2(10.5f, 0), 5, alongX({0, 5})},
        SampleCase{"diagonal_moves_along_the_segment", Vec2(1, 1), Vec2(7, 9), 5, {Vec2(1, 1), Vec2(4, 5)}},
        SampleCase{"backwards", Vec2(10, 0), Vec2(0, 0), 4, alongX({10, 6, 2})},
        SampleCase{"point_to_itself_is_empty", Vec2(3, 3), Vec2(3, 3), 5, {}},
        SampleCase{"shorter_than_one_point_is_empty", Vec2(0, 0), Vec2(0.9f, 0), 5, {}},
        SampleCase{"step_longer_than_the_segment_gives_the_start", Vec2(0, 0), Vec2(10, 0), 50, alongX({0})},
        SampleCase{"step_below_1_advances_by_1", Vec2(0, 0), Vec2(4, 0), 0.5f, alongX({0, 1, 2, 3})},
        SampleCase{"step_0_advances_by_1", Vec2(0, 0), Vec2(3, 0), 0, alongX({0, 1, 2})},
        SampleCase{"negative_step_advances_by_1", Vec2(0, 0), Vec2(3, 0), -5, alongX({0, 1, 2})},
        SampleCase{"step_not_a_number_advances_by_1", Vec2(0, 0), Vec2(2, 0),
                   std::numeric_limits<float>::quiet_NaN(), alongX({0, 1})},
        SampleCase{"infinite_step_gives_the_start", Vec2(0, 0), Vec2(5, 0),
                   std::numeric_limits<float>::infinity(), alongX({0})},
        SampleCase{"end_point_not_a_number_is_empty",
                   Vec2(0, 0),
                   Vec2(std::numeric_limits<float>::quiet_NaN(), 0),
                   5,
                   {}}),
    engine::testing::CaseName());

}  // namespace
