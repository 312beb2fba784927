// Easing: each curve at t = 0, 0.5 and 1 against values worked out by hand from its formula, the eased
// action following the curve, and eased actions ending exactly on the inner action's end value.
#include <functional>
#include <string>
#include <vector>

#include "ActionTestFixture.h"

namespace engine::testing_actions {
namespace {

// Ties a bare curve to the action that should follow it. Both tests read the same atHalf, so a
// curve and its action cannot drift apart unnoticed. The actions are made by functions because the
// case list is built while tests are registered, before a fixture has been set up.
struct EaseCase {
    std::string name;
    std::function<float(float)> curve;
    std::function<ActionInterval*(ActionInterval*)> wrap;
    float atHalf;
};

std::vector<EaseCase> easeCases() {
    using namespace easing;
    // Halfway values without a note follow directly from the formula: In2 is 0.5^2, Out2 is
    // 0.5^(1/2), SineIn is 1 - cos(pi/4) and ExponentialIn is 2^-5. An in curve mirrors its out
    // curve, so BounceIn is 1 - 0.765625 = 0.234375, and that symmetry puts the in-out curves at
    // 0.5.
    return {
        {"In2", [](float t) { return easeIn(t, 2.0f); }, [](auto* a) { return EaseIn::create(a, 2.0f); },
         0.25f},
        {"In3", [](float t) { return easeIn(t, 3.0f); }, [](auto* a) { return EaseIn::create(a, 3.0f); },
         0.125f},
        {"Out2", [](float t) { return easeOut(t, 2.0f); }, [](auto* a) { return EaseOut::create(a, 2.0f); },
         0.70710678f},
        // A rate below 1 turns the out curve slow at the start: 0.5^(1/0.6).
        {"Out06", [](float t) { return easeOut(t, 0.6f); }, [](auto* a) { return EaseOut::create(a, 0.6f); },
         0.31498026f},
        {"InOut2", [](float t) { return easeInOut(t, 2.0f); },
         [](auto* a) { return EaseInOut::create(a, 2.0f); }, 0.5f},
        {"SineIn", sineIn, [](auto* a) { return EaseSineIn::create(a); }, 0.29289322f},
        {"SineOut", sineOut, [](auto* a) { return EaseSineOut::create(a); }, 0.70710678f},
        {"SineInOut", sineInOut, [](auto* a) { return EaseSineInOut::create(a); }, 0.5f},
        // 0.25 * (2.70158 * 0.5 - 1.70158)
        {"BackIn", backIn, [](auto* a) { return EaseBackIn::create(a); }, -0.0876975f},
        {"BackOut", backOut, [](auto* a) { return EaseBackOut::create(a); }, 1.0876975f},
        {"BackInOut", backInOut, [](auto* a) { return EaseBackInOut::create(a); }, 0.5f},
        // 2^-5 * sin(5 pi / 6) + 1 with the default period 0.3
        {"ElasticOut", [](float t) { return elasticOut(t, 0.3f); },
         [](auto* a) { return EaseElasticOut::create(a); }, 1.015625f},
        {"ElasticIn", [](float t) { return elasticIn(t, 0.3f); },
         [](auto* a) { return EaseElasticIn::create(a); }, -0.015625f},
        {"ElasticInOut", [](float t) { return elasticInOut(t, 0.3f); },
         [](auto* a) { return EaseElasticInOut::create(a); }, 0.5f},
        // 7.5625 * (0.5 - 1.5 / 2.75)^2 + 0.75
        {"BounceOut", bounceOut, [](auto* a) { return EaseBounceOut::create(a); }, 0.765625f},
        {"BounceIn", bounceIn, [](auto* a) { return EaseBounceIn::create(a); }, 0.234375f},
        {"BounceInOut", bounceInOut, [](auto* a) { return EaseBounceInOut::create(a); }, 0.5f},
        {"ExponentialIn", exponentialIn, [](auto* a) { return EaseExponentialIn::create(a); }, 0.03125f},
        {"ExponentialOut", exponentialOut, [](auto* a) { return EaseExponentialOut::create(a); }, 0.96875f},
    };
}

class EaseCurveTest : public ActionFixture, public ::testing::WithParamInterface<EaseCase> {};

TEST_P(EaseCurveTest, CurveStartsAtZeroPassesItsHalfwayValueAndEndsAtOne) {
    const EaseCase& c = GetParam();
    // The ends are held to a tighter tolerance than the middle, whose expected values are rounded
    // decimals.
    EXPECT_NEAR(c.curve(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(c.curve(0.5f), c.atHalf, 1e-5f);
    EXPECT_NEAR(c.curve(1.0f), 1.0f, 1e-6f);
}

TEST_P(EaseCurveTest, EasedMoveFollowsTheCurveAndEndsExactly) {
    const EaseCase& c = GetParam();
    // The start of 0.1 makes the distance 1000, so the position halfway is 0.1 plus 1000 times the
    // curve. BackIn, for example, gives about -87.6: curves may leave the range 0 to 1 on the way,
    // and the action must not clamp them.
    _node->setPosition(0.1f, 0.0f);
    _node->runAction(c.wrap(MoveTo::create(1.0f, Vec2(1000.1f, 0.0f))));
    // 30 frames of 1/60 s are half of the one second duration, so the curve is read at t = 0.5.
    frames(30);
    EXPECT_NEAR(_node->getPositionX(), 0.1f + 1000.0f * c.atHalf, 0.05f);
    frames(30);
    EXPECT_EQ(running(), 0u);
    // An exact comparison, unlike the one halfway: the inner action must be left on its given end
    // value, not on a sum or a curve value that is merely close to 1.
    EXPECT_EQ(_node->getPositionX(), 1000.1f);
}

// The case name becomes part of the test name, so names must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Actions, EaseCurveTest, ::testing::ValuesIn(easeCases()),
                         [](const ::testing::TestParamInfo<EaseCase>& param) { return param.param.name; });

using EaseTest = ActionFixture;

TEST_F(EaseTest, ReversedEaseRunsTheReversedActionOnTheMirroredCurve) {
    // Reversing changes two things: the inner move becomes -100, and the curve becomes the out
    // curve, since playing sine-in backwards is sine-out.
    auto* ease = EaseSineIn::create(MoveBy::create(1.0f, Vec2(100.0f, 0.0f)));
    ActionEase* back = ease->reverse();
    ASSERT_NE(back, nullptr);
    _node->setPosition(100.0f, 0.0f);
    _node->runAction(back);
    frames(30);
    // sineOut(0.5) is about 0.7071, so the node stands near 29.3. Keeping the sine-in curve would
    // leave it near 70.7 instead.
    EXPECT_NEAR(_node->getPositionX(), 100.0f - 100.0f * easing::sineOut(0.5f), 0.05f);
    frames(30);
    EXPECT_EQ(_node->getPositionX(), 0.0f);
}

TEST_F(EaseTest, RefusesARateThatIsNotPositive) {
    // Clearing the log makes the final count cover just the three refusals below, one line each.
    engine.clearLog();
    EXPECT_EQ(EaseIn::create(DelayTime::create(1.0f), 0.0f), nullptr);
    EXPECT_EQ(EaseOut::create(DelayTime::create(1.0f), -2.0f), nullptr);
    // A missing inner action is refused in the same way as a bad rate, with nullptr and a log
    // line.
    EXPECT_EQ(EaseSineIn::create(nullptr), nullptr);
    EXPECT_EQ(engine.logLines().size(), 3u);
}

}  // namespace
}  // namespace engine::testing_actions
