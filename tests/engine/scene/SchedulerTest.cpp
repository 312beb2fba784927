// The scheduler: when timers fire, update order, changes from inside callbacks, pause and time scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"

namespace engine {
namespace {

// A float can't hold 1/60 exactly, so sums of it can land slightly beside a round time. The cases
// still name exact frames, which ties the scheduler to tolerating that error.
constexpr float FRAME = 1.0f / 60.0f;

struct TimerCase {
    const char* name;
    float interval;
    // Counts the fires after the first, so 0 means one fire. With 2 and an interval of 0.1 s, the
    // timer fires on frames 6, 12 and 18 and then ends.
    unsigned repeat;
    // When set, it replaces the interval as the wait for the first fire. A delay of 1.0 and an
    // interval of 0.3 in steps of 0.1 fire on frames 10 and 13.
    float delay;
    float dt;
    int frames;
    // LongFrameCatchesUp, traced: 0.35 s holds three intervals of 0.1 and leaves 0.05; the next
    // frame makes that 0.40, which is four more. Hence three 1s and four 2s.
    std::vector<int> fireFrames;  // a frame appears once per fire in it
};

class TimerFiring : public ::testing::TestWithParam<TimerCase> {};

TEST_P(TimerFiring, FiresOnTheFramesThatReachItsTimes) {
    const TimerCase& c = GetParam();
    Scheduler* scheduler = new Scheduler();
    // Serves as an identity: the scheduler is given its address as the key, and the value plays no
    // part.
    int target = 0;
    int frame = 0;
    std::vector<int> fired;
    // The callback reads `frame` by reference, which is why the variable is declared outside the
    // loop that advances it.
    scheduler->schedule([&](float) { fired.push_back(frame); }, &target, c.interval, c.repeat, c.delay, false,
                        "timer");
    for (frame = 1; frame <= c.frames; ++frame) {
        scheduler->update(c.dt);
    }
    EXPECT_EQ(fired, c.fireFrames);
    // The cases with a limited repeat count run long enough to finish, and a finished timer must
    // be gone from the scheduler, not just silent.
    bool keepsRunning = c.repeat == Scheduler::REPEAT_FOREVER;
    EXPECT_EQ(scheduler->isScheduled("timer", &target), keepsRunning);
    scheduler->release();
}

// In HugeFrameIsCapped, 10 s at 0.001 s would mean about 10000 fires. Its expected list is sized
// from the scheduler's own constant, so it follows a change of the cap.
INSTANTIATE_TEST_SUITE_P(
    Cases, TimerFiring,
    ::testing::Values(
        // 60 frames of 1/60 s reach exactly one second.
        TimerCase{"EverySecond", 1.0f, Scheduler::REPEAT_FOREVER, 0.0f, FRAME, 125, {60, 120}},
        TimerCase{"IntervalZeroEveryFrame", 0.0f, Scheduler::REPEAT_FOREVER, 0.0f, FRAME, 4, {1, 2, 3, 4}},
        TimerCase{"OneShotAfterDelay", 0.5f, 0, 0.02f, 0.01f, 200, {2}},
        TimerCase{"KeyedOneShotIntervalZero", 0.0f, 0, 0.05f, 0.01f, 20, {5}},
        TimerCase{"RepeatTwoFiresThreeTimes", 0.1f, 2, 0.0f, FRAME, 60, {6, 12, 18}},
        TimerCase{"DelayThenInterval", 0.3f, 1, 1.0f, 0.1f, 30, {10, 13}},
        TimerCase{"DelayThenEveryFrame", 0.0f, Scheduler::REPEAT_FOREVER, 0.03f, 0.01f, 5, {3, 4, 5}},
        // A long frame fires once per interval it covers; the remainder carries over.
        TimerCase{
            "LongFrameCatchesUp", 0.1f, Scheduler::REPEAT_FOREVER, 0.0f, 0.35f, 2, {1, 1, 1, 2, 2, 2, 2}},
        TimerCase{"CatchUpStopsAtTheRepeatCount", 0.1f, 1, 0.0f, 1.0f, 2, {1, 1}},
        // Beyond the cap the backlog is dropped instead of firing without bound.
        TimerCase{"HugeFrameIsCapped", 0.001f, Scheduler::REPEAT_FOREVER, 0.0f, 10.0f, 1,
                  std::vector<int>(Scheduler::MAX_FIRES_PER_FRAME, 1)}),
    [](const ::testing::TestParamInfo<TimerCase>& param) { return std::string(param.param.name); });

class SchedulerTest : public ::testing::Test {
  protected:
    void TearDown() override { scheduler->release(); }
    // Each test gets its own scheduler and holds its one reference, which TearDown gives back.
    Scheduler* scheduler = new Scheduler();
    std::vector<std::string> calls;
};

// Needs no base class: scheduleUpdate() accepts a plain object that has an update(float) method.
struct Updater {
    std::string name;
    std::vector<std::string>* calls;
    void update(float) { calls->push_back(name); }
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenInSchedulingOrder) {
    // The scheduler is given pointers to these locals, so it must not be updated once the test
    // body has returned.
    Updater late{"late", &calls}, first{"first", &calls}, tieA{"tieA", &calls}, tieB{"tieB", &calls};
    // Scheduled in the order late, tieA, first, tieB, so priority has to move "first" to the
    // front. Lower numbers run earlier, and the two with priority 0 keep their scheduling order.
    scheduler->scheduleUpdate(&late, 5, false);
    scheduler->scheduleUpdate(&tieA, 0, false);
    scheduler->scheduleUpdate(&first, -1, false);
    scheduler->scheduleUpdate(&tieB, 0, false);
    scheduler->update(FRAME);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "tieA", "tieB", "late"}));
}

TEST_F(SchedulerTest, UpdatesRunBeforeTimersWithTheScaledDelta) {
    int target = 0;
    std::vector<float> deltas;
    scheduler->setTimeScale(2.0f);
    // Scheduled ahead of the update on purpose, so that its later place in the list comes from the
    // scheduler's rule and not from arrival.
    scheduler->schedule([&](float) { calls.push_back("timer"); }, &target, 0.0f, false, "t");
    scheduler->scheduleUpdate(
        [&](float dt) {
            calls.push_back("update");
            deltas.push_back(dt);
        },
        &target, 0, false);
    scheduler->update(0.25f);
    EXPECT_EQ(calls, (std::vector<std::string>{"update", "timer"}));
    // Exact comparison works here because 0.25 and its double, 0.5, are both exact in binary.
    EXPECT_EQ(deltas, std::vector<float>{0.5f});
}

TEST_F(SchedulerTest, SchedulingAnExistingKeyKeepsOneTimerWithTheNewInterval) {
    int target = 0;
    int fires = 0;
    scheduler->schedule([&](float) { ++fires; }, &target, 1.0f, false, "tick");
    // The key already exists, so just the new interval is taken and this callback is dropped. Had
    // it replaced the first, each fire would add 100.
    scheduler->schedule([&](float) { fires += 100; }, &target, 0.5f, false, "tick");
    for (int i = 0; i < 60; ++i) {
        scheduler->update(FRAME);
    }
    EXPECT_EQ(fires, 2);  // the first callback, every half second
}

TEST_F(SchedulerTest, ChangesFromInsideCallbacksTakeEffectSafely) {
    // Three separate targets, told apart by address, so that unscheduling one leaves the others
    // alone.
    int a = 0, b = 0, c = 0;
    int frame = 0;
    scheduler->schedule(
        [&](float) {
            calls.push_back("a" + std::to_string(frame));
            if (frame == 1) {
                scheduler->unschedule("b", &b);  // later in this frame's walk: must not fire
                // Added during the timer walk, so it starts with the next frame: the list holds
                // "c2" but no "c1".
                scheduler->schedule([&](float) { calls.push_back("c" + std::to_string(frame)); }, &c, 0.0f,
                                    false, "c");
                // Drops the timer whose callback is still running, so it comes as the last step.
                scheduler->unscheduleAllForTarget(&a);  // itself
            }
        },
        &a, 0.0f, false, "a");
    scheduler->schedule([&](float) { calls.push_back("b" + std::to_string(frame)); }, &b, 0.0f, false, "b");
    scheduler->scheduleUpdate(
        [&](float) {
            calls.push_back("u" + std::to_string(frame));
            scheduler->unscheduleUpdate(&b);  // its own update
        },
        &b, 0, false);
    for (frame = 1; frame <= 2; ++frame) {
        scheduler->update(FRAME);
    }
    // In frame 1 the update runs ahead of the timers and removes itself, then `a` removes b's
    // timer and its own. That leaves `c` alone for frame 2.
    EXPECT_EQ(calls, (std::vector<std::string>{"u1", "a1", "c2"}));
}

TEST_F(SchedulerTest, OneShotReArmedFromItsOwnFireRunsAgain) {
    int target = 0;
    int fires = 0;
    // Refers to itself by reference in order to schedule itself again, so the variable must
    // outlive the timers made from it.
    std::function<void(float)> shot = [&](float) {
        if (++fires < 3) {
            // Scheduled under the same key while the finished one-shot is still firing. The end of
            // the old shot must not take the new one with it.
            scheduler->schedule(shot, &target, 0.0f, 0, 0.1f, false, "again");
        }
    };
    scheduler->schedule(shot, &target, 0.0f, 0, 0.1f, false, "again");
    for (int i = 0; i < 60; ++i) {
        scheduler->update(FRAME);
    }
    // Three shots 0.1 s apart need roughly 18 to 20 of the 60 frames, so there is ample time for
    // an unwanted fourth to show up.
    EXPECT_EQ(fires, 3);
    EXPECT_FALSE(scheduler->isScheduled("again", &target));
}

TEST_F(SchedulerTest, APausedTargetsClockStandsStill) {
    int target = 0;
    int fires = 0;
    scheduler->schedule([&](float) { ++fires; }, &target, 1.0f, false, "t");
    scheduler->scheduleUpdate([&](float) { ++fires; }, &target, 0, false);
    // Takes the timer halfway through its one-second interval. The per-frame update has been
    // counting as well, so the count is reset afterwards.
    for (int i = 0; i < 30; ++i) {
        scheduler->update(FRAME);
    }
    fires = 0;
    scheduler->pauseTarget(&target);
    // Longer than the half second that the timer still needs, so it would fire here if its clock
    // ran on during the pause.
    for (int i = 0; i < 100; ++i) {
        scheduler->update(FRAME);
    }
    EXPECT_EQ(fires, 0);
    EXPECT_TRUE(scheduler->isTargetPaused(&target));
    // Removed while paused, so that from here on just the timer can raise the count.
    scheduler->unscheduleUpdate(&target);
    scheduler->resumeTarget(&target);
    // The 30 frames before the pause and these 29 make 59, one short of a second. The next update
    // completes it.
    for (int i = 0; i < 29; ++i) {
        scheduler->update(FRAME);
    }
    EXPECT_EQ(fires, 0);
    scheduler->update(FRAME);
    EXPECT_EQ(fires, 1);
}

TEST_F(SchedulerTest, NewTimersOfAPausedTargetStartPaused) {
    int target = 0;
    int fires = 0;
    // Scheduling with the paused flag set pauses the target as a whole, not just this one timer.
    scheduler->schedule([&](float) { ++fires; }, &target, 0.0f, true, "first");
    scheduler->schedule([&](float) { ++fires; }, &target, 0.0f, false, "second");  // the target stays paused
    scheduler->update(FRAME);
    EXPECT_EQ(fires, 0);
    scheduler->resumeTarget(&target);
    scheduler->update(FRAME);
    // Resuming releases both timers, and with an interval of zero each fires once in the single
    // frame that follows.
    EXPECT_EQ(fires, 2);
}

}  // namespace
}  // namespace engine
