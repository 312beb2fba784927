// The host's script: a text file of timed steps, one a line ("at 3.0 tap 320 480"); '#' starts a comment.
// Points are screen pixels from the top left, as the screenshots show them. docs/host.md gives the steps.
#pragma once

#include <string>
#include <vector>

struct HostStep {
    enum class Kind { TAP, DRAG, BACK, SHOT, EXPECT_SCENE, EXPECT_STARS, PAUSE, RESUME, ANSWER };
    Kind kind = Kind::TAP;
    double at = 0.0;  // seconds from the start
    int line = 0;     // in the script, for messages
    float x = 0, y = 0, toX = 0, toY = 0;
    double seconds = 0.0;            // a drag's length
    int stars = 0;                   // expect stars: the wallet's total
    std::vector<std::string> words;  // shot: the file; expect: the scene; answer: service, method, value

    // The step as the transcript shows it ("tap 320 480").
    std::string describe() const;
};

class HostScript {
  public:
    // Reads the steps of `text` (named `name` in messages). False with `error` set at the first bad line.
    static bool parse(const std::string& text, const std::string& name, std::vector<HostStep>& steps,
                      std::string& error);
    // Reads the file; false with `error` when it cannot be read or parsed.
    static bool load(const std::string& path, std::vector<HostStep>& steps, std::string& error);
    // When the last step is over (a drag's end included).
    static double lastTime(const std::vector<HostStep>& steps);
};
