// The host plays the game as a phone does: it starts a JVM of its own, our Java activity loads the game
// library, and the host runs frames through the activity's calls while it plays a script of timed steps
// (docs/host.md). It writes the screenshots the script asks for and a transcript beside them: every scene
// entered, sound asked for, Java call and stored setting written, and the stars and level at the end.
//   host [--assets DIR] [--script FILE] [--out DIR] [--seconds N] [--fast] [--seed N] [--shots T1,T2,...]
//        [--locale zh_CN]
// Without --script it plays <assets>/scripts/default.txt. With --fast time moves only with frames and a run
// is the same every time for the same script and seed. Exit 0 when every step held, 1 when one failed, 2
// for bad options or a bad script.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HostScript.h"
#include "JavaActivity.h"

namespace {

struct Options {
    std::string assets = "assets";
    std::string script;  // empty: <assets>/scripts/default.txt
    std::string out = "out";
    double seconds = -1.0;  // negative: one second past the script's last step
    bool fast = false;
    int seed = 1;
    std::string locale = "zh_CN";
    std::vector<double> shots;
};

constexpr double FRAME = 1.0 / 60.0;
constexpr int64_t START_MILLIS = 1767268800000LL;  // 2026-01-01 12:00:00 UTC, the clock of a --fast run

// Splits "1,2.5,4" into the shot times; empty items are skipped.
void parseShots(const std::string& list, std::vector<double>& shots) {
    size_t start = 0;
    while (start <= list.size()) {
        size_t comma = list.find(',', start);
        std::string item = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!item.empty()) {
            shots.push_back(std::atof(item.c_str()));
        }
        if (comma == std::string::npos) {
            break;
        }
        start = comma + 1;
    }
}

bool parseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--fast") {
            options.fast = true;
            continue;
        }
        if (arg != "--assets" && arg != "--script" && arg != "--out" && arg != "--seconds" &&
            arg != "--seed" && arg != "--shots" && arg != "--locale") {
            std::fprintf(stderr, "host: unknown option %s.\n", arg.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "host: the option %s needs a value.\n", arg.c_str());
            return false;
        }
        std::string value = argv[++i];
        if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--script") {
            options.script = value;
        } else if (arg == "--out") {
            options.out = value;
        } else if (arg == "--seconds") {
            options.seconds = std::atof(value.c_str());
        } else if (arg == "--seed") {
            options.seed = std::atoi(value.c_str());
        } else if (arg == "--locale") {
            options.locale = value;
        } else {
            parseShots(value, options.shots);
        }
    }
    return true;
}

// The script's steps, with a shot step for each --shots time.
bool loadSteps(const Options& options, const std::string& script, std::vector<HostStep>& steps) {
    std::string error;
    if (!HostScript::load(script, steps, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return false;
    }
    for (double at : options.shots) {
        HostStep shot;
        shot.kind = HostStep::Kind::SHOT;
        shot.at = at;
        char name[64];
        std::snprintf(name, sizeof(name), "shot-%07.2f.png", at);
        shot.words = {name};
        steps.push_back(shot);
    }
    std::stable_sort(steps.begin(), steps.end(),
                     [](const HostStep& a, const HostStep& b) { return a.at < b.at; });
    return true;
}

long frameOf(double seconds) {
    return std::lround(seconds / FRAME);
}

// The lines of the transcript, each with the time it was seen at.
class Transcript {
  public:
    void add(long frame, const std::string& line) {
        char time[32];
        std::snprintf(time, sizeof(time), "%8.2f ", static_cast<double>(frame) * FRAME);
        _lines.push_back(time + line);
    }
    void addAll(long frame, const std::string& prefix, const std::vector<std::string>& lines) {
        for (const std::string& line : lines) {
            add(frame, prefix + line);
        }
    }
    bool write(const std::string& path) const {
        std::ofstream out(path, std::ios::binary);
        for (const std::string& line : _lines) {
            out << line << '\n';
        }
        return static_cast<bool>(out);
    }

  private:
    std::vector<std::string> _lines;
};

// A drag under way: its finger moves each frame until its end.
struct Drag {
    const HostStep* step;
    long start;
    long end;
};

class Player {
  public:
    Player(JavaActivity& game, const Options& options, const std::string& script, Transcript& transcript)
        : _game(game), _options(options), _script(script), _transcript(transcript) {}

    // Runs the step; false (with the failure in the transcript and on standard error) when it does not hold.
    bool run(const HostStep& step, long frame) {
        _transcript.add(frame, "step " + step.describe());
        switch (step.kind) {
            case HostStep::Kind::TAP:
                _game.touch(0, step.x, step.y);
                _game.touch(2, step.x, step.y);
                return true;
            case HostStep::Kind::DRAG:
                _game.touch(0, step.x, step.y);
                _drags.push_back({&step, frame, frame + frameOf(step.seconds)});
                moveDrags(frame);
                return true;
            case HostStep::Kind::BACK:
                _game.back();
                return true;
            case HostStep::Kind::PAUSE:
                _game.pause();
                return true;
            case HostStep::Kind::RESUME:
                _game.resume();
                return true;
            case HostStep::Kind::ANSWER:
                _game.answer(step.words[0], step.words[1], step.words[2]);
                return true;
            case HostStep::Kind::SHOT:
                return shoot(step, frame);
            case HostStep::Kind::EXPECT_SCENE:
                return expectScene(step, frame);
            case HostStep::Kind::EXPECT_STARS:
                return expectStars(step, frame);
        }
        return true;
    }

    // Moves each drag under way to where it is at this frame; a drag at its end lifts its finger.
    void moveDrags(long frame) {
        for (auto it = _drags.begin(); it != _drags.end();) {
            const HostStep& step = *it->step;
            if (frame >= it->end) {
                _game.touch(1, step.toX, step.toY);
                _game.touch(2, step.toX, step.toY);
                it = _drags.erase(it);
                continue;
            }
            if (frame > it->start) {
                float part = static_cast<float>(frame - it->start) / static_cast<float>(it->end - it->start);
                _game.touch(1, step.x + (step.toX - step.x) * part, step.y + (step.toY - step.y) * part);
            }
            ++it;
        }
    }

  private:
    bool shoot(const HostStep& step, long frame) {
        std::string path = _options.out + "/" + step.words[0];
        if (_game.screenshot(path)) {
            std::printf("host: wrote %s\n", path.c_str());
            return true;
        }
        return fail(step, frame, "the screen could not be written to " + path);
    }

    bool expectScene(const HostStep& step, long frame) {
        std::string running = _game.runningScene();
        if (running == step.words[0]) {
            return true;
        }
        return fail(step, frame,
                    "the running scene is " + (running.empty() ? std::string("none") : running) + ", not " +
                        step.words[0]);
    }

    bool expectStars(const HostStep& step, long frame) {
        // The game reports "stars <total> level <level>".
        std::istringstream progress(_game.progress());
        std::string word;
        long stars = -1;
        progress >> word >> stars;
        if (word == "stars" && stars == step.stars) {
            return true;
        }
        return fail(step, frame,
                    "the wallet holds " +
                        (stars < 0 ? std::string("no stars") : std::to_string(stars) + " stars") + ", not " +
                        std::to_string(step.stars));
    }

    bool fail(const HostStep& step, long frame, const std::string& why) {
        char time[32];
        std::snprintf(time, sizeof(time), "%.2f", static_cast<double>(frame) * FRAME);
        std::string where = step.line > 0 ? _script + " line " + std::to_string(step.line) : "--shots";
        std::fprintf(stderr, "host: %s: at %s s %s.\n", where.c_str(), time, why.c_str());
        _transcript.add(frame, "FAILED " + step.describe() + ": " + why);
        return false;
    }

    JavaActivity& _game;
    const Options& _options;
    const std::string& _script;
    Transcript& _transcript;
    std::vector<Drag> _drags;
};

// What the game did during the frame just run.
void record(JavaActivity& game, long frame, Transcript& transcript) {
    transcript.addAll(frame, "", game.takeEvents());
    transcript.addAll(frame, "java ", game.takeJavaCalls());
}

// The run's folders: the game's writable folder and the album start empty, so a run does not depend on the
// one before; screenshots and the transcript go to the output folder itself.
bool prepareFolders(const std::string& out) {
    namespace fs = std::filesystem;
    std::error_code error;
    for (const char* fresh : {"files", "album"}) {
        fs::remove_all(fs::path(out) / fresh, error);
        fs::create_directories(fs::path(out) / fresh, error);
        if (error) {
            std::fprintf(stderr, "host: the folder %s/%s cannot be made: %s.\n", out.c_str(), fresh,
                         error.message().c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const auto launched = std::chrono::steady_clock::now();  // the start-up figure counts from here
    Options options;
    if (!parseOptions(argc, argv, options)) {
        return 2;
    }
    std::string script = options.script.empty() ? options.assets + "/scripts/default.txt" : options.script;
    std::vector<HostStep> steps;
    if (!loadSteps(options, script, steps) || !prepareFolders(options.out)) {
        return 2;
    }
    double seconds = options.seconds >= 0 ? options.seconds : HostScript::lastTime(steps) + 1.0;

    JavaActivity game;
    JavaActivity::Setup setup;
    setup.assets = options.assets;
    setup.files = options.out + "/files/";
    setup.storage = options.out + "/album";
    setup.locale = options.locale;
    setup.manualClock = options.fast;
    setup.startMillis = START_MILLIS;
    setup.seed = options.seed;
    std::string error;
    if (!game.start(setup, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return 1;
    }

    Transcript transcript;
    Player player(game, options, script, transcript);
    const long totalFrames = frameOf(seconds);
    size_t next = 0;
    bool held = true;
    long last = 0;
    auto start = std::chrono::steady_clock::now();
    for (long frame = 0; frame <= totalFrames && held; ++frame) {
        last = frame;
        if (frame > 0) {
            if (!options.fast) {
                std::this_thread::sleep_until(
                    start + std::chrono::duration<double>(static_cast<double>(frame) * FRAME));
            }
            game.frame(static_cast<float>(FRAME));
            if (frame == 1) {
                std::printf(
                    "host: the first frame was drawn %.0f ms after the host started.\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched)
                        .count());
            }
        }
        record(game, frame, transcript);
        player.moveDrags(frame);
        while (held && next < steps.size() && frameOf(steps[next].at) <= frame) {
            held = player.run(steps[next++], frame);
        }
        held = held && !game.failed();
    }
    record(game, last, transcript);
    transcript.add(last, "end " + game.progress());
    if (held && next < steps.size()) {
        std::printf("host: %zu step(s) after %.2f s were not played.\n", steps.size() - next, seconds);
    }
    game.finish();
    std::string path = options.out + "/transcript.txt";
    if (!transcript.write(path)) {
        std::fprintf(stderr, "host: the transcript could not be written to %s.\n", path.c_str());
        return 1;
    }
    std::printf("host: played %s for %.2f s; transcript %s\n", script.c_str(), seconds, path.c_str());
    return held && !game.failed() ? 0 : 1;
}
