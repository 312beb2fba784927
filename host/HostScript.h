// The host's script: a text file of timed steps, one a line ("at 3.0 tap 320 480", "after 0.5 back");
// '#' starts a comment. Points are screen pixels from the top left, as the screenshots show them. A script
// may include another ("after 1 include map.txt"), whose steps then run in its place. docs/host.md gives the
// steps.
#pragma once

#include <string>
#include <vector>

struct HostStep {
    enum class Kind {
        TAP,
        DRAG,
        BACK,
        SHOT,
        EXPECT_SCENE,
        EXPECT_STARS,
        EXPECT_STARS_CHANGE,
        EXPECT_LEVEL,
        EXPECT_SETTING,
        PAUSE,
        RESUME,
        ANSWER,
        SKIP_VIDEO,
        WAIT_SCENE,
        INCLUDE
    };
    // When a step is due: "at T", T seconds after its script started (the run's start, or the time of the
    // include step that started it); "after T", T seconds after the step before it ran (a wait: ended).
    enum class Timing { AT, AFTER };
    Kind kind = Kind::TAP;
    Timing timing = Timing::AT;
    double time = 0.0;   // the step's seconds, as written
    std::string source;  // the script it is written in, and its line there, for messages
    int line = 0;
    int anchor = -1;  // the include step (its index) that started this step's script; -1: the run
    float x = 0, y = 0, toX = 0, toY = 0;
    std::vector<float> via;          // a drag's points between its start and its end: x, y, x, y...
    double seconds = 0.0;            // a drag's length; a wait's limit
    int stars = 0;                   // expect stars: the wallet's total; expect stars-change: the change
    int level = 0;                   // expect level: the level
    std::vector<std::string> words;  // shot: the file; expect, wait: the scene; answer: service, method,
                                     // value; expect setting: key, value; include: the script

    // The step as the transcript shows it ("tap 320 480").
    std::string describe() const;
    // Where a drag's finger is at `part` (0 to 1) of its time: along its path of straight lines at one
    // speed, from (x, y) through the points of `via` to (toX, toY).
    void dragPoint(float part, float& atX, float& atY) const;
};

class HostScript {
  public:
    // Reads the script at `path` and every script it includes, in the order they run (an include step
    // stands before the steps of its script). False with `error` set at the first line that cannot be read:
    // a bad step, a script that cannot be read, an include of a script already open, or an "at" step that
    // comes before the step above it.
    static bool load(const std::string& path, std::vector<HostStep>& steps, std::string& error);
    // Reads steps from `text` as the script named `name` (relative includes are found beside it).
    static bool parse(const std::string& text, const std::string& name, std::vector<HostStep>& steps,
                      std::string& error);

    static constexpr int MAX_INCLUDE_DEPTH = 16;
};
