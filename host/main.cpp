// The host plays the game as a phone does: it starts a JVM of its own, our Java activity loads the game
// library, and the host runs frames through the activity's calls while it plays a script of timed steps
// (docs/host.md). It writes the screenshots the script asks for and a transcript beside them: every scene
// entered, sound asked for, Java call and stored setting written, and the stars and level at the end.
// At the end it puts every shot of the run on one contact sheet, each labelled with its name.
//   host [--assets DIR] [--script FILE] [--out DIR] [--seconds N] [--fast] [--seed N] [--shots T1,T2,...]
//        [--locale zh_CN] [--draw shots|frames]
// Without --script it plays <assets>/scripts/default.txt. With --fast time moves only with frames, the time
// zone is UTC, only the frames that are shot draw the screen, and a run is the same every time for the same
// script and seed. Exit 0 when every step held, 1 when one failed, 2 for bad options or a bad script.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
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
    // Which frames draw the screen: every one ("frames", as on a phone), or only those shot ("shots"; the
    // game steps every frame all the same). Unset: "shots" with --fast, else "frames".
    std::string draw;
};

constexpr double FRAME = 1.0 / 60.0;
constexpr const char* CONTACT_SHEET = "contact-sheet.png";  // every shot of the run, in order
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
            arg != "--seed" && arg != "--shots" && arg != "--locale" && arg != "--draw") {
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
        } else if (arg == "--draw") {
            if (value != "shots" && value != "frames") {
                std::fprintf(stderr, "host: --draw takes shots or frames, not %s.\n", value.c_str());
                return false;
            }
            options.draw = value;
        } else {
            parseShots(value, options.shots);
        }
    }
    return true;
}

// The script's steps, in the order they run.
bool loadSteps(const std::string& script, std::vector<HostStep>& steps) {
    std::string error;
    if (!HostScript::load(script, steps, error)) {
        std::fprintf(stderr, "host: %s\n", error.c_str());
        return false;
    }
    return true;
}

// A shot step for each --shots time, in the order of their times.
std::vector<HostStep> shotSteps(const Options& options) {
    std::vector<HostStep> shots;
    for (double at : options.shots) {
        HostStep shot;
        shot.kind = HostStep::Kind::SHOT;
        shot.time = at;
        char name[64];
        std::snprintf(name, sizeof(name), "shot-%07.2f.png", at);
        shot.words = {name};
        shots.push_back(shot);
    }
    std::stable_sort(shots.begin(), shots.end(),
                     [](const HostStep& a, const HostStep& b) { return a.time < b.time; });
    return shots;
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

// What the host has seen of the game: the stored settings as the transcript records them, and the star
// wallet and the level as read after every frame and before every step that expects them.
class GameSeen {
  public:
    // A transcript line of the game's own: "setting KEY = VALUE" or "setting KEY deleted" (others pass).
    void readEvent(const std::string& line) {
        static const std::string SETTING = "setting ";
        if (line.compare(0, SETTING.size(), SETTING) != 0) {
            return;
        }
        const std::string rest = line.substr(SETTING.size());
        const size_t equals = rest.find(" = ");
        if (equals != std::string::npos) {
            _settings[rest.substr(0, equals)] = rest.substr(equals + 3);
            _deleted.erase(rest.substr(0, equals));
        } else if (rest.size() > 8 && rest.compare(rest.size() - 8, 8, " deleted") == 0) {
            _settings.erase(rest.substr(0, rest.size() - 8));
            _deleted.insert(rest.substr(0, rest.size() - 8));
        }
    }
    // The game's progress line, "stars N level L".
    void readProgress(const std::string& line) {
        std::istringstream progress(line);
        std::string starsWord, levelWord;
        long stars = -1, level = -1;
        progress >> starsWord >> stars >> levelWord >> level;
        if (starsWord != "stars" || levelWord != "level") {
            return;
        }
        if (_stars >= 0 && stars != _stars) {
            _lastChange = stars - _stars;
            _changed = true;
        }
        _stars = stars;
        _level = level;
    }
    // The setting's value as last written; false when it was never written or was deleted last.
    bool setting(const std::string& key, std::string& value, bool& deleted) const {
        auto found = _settings.find(key);
        deleted = _deleted.find(key) != _deleted.end();
        if (found == _settings.end()) {
            return false;
        }
        value = found->second;
        return true;
    }
    long stars() const { return _stars; }
    long level() const { return _level; }
    // The wallet's last change: its total after the change less its total before; none before any change.
    bool lastChange(long& change) const {
        change = _lastChange;
        return _changed;
    }

  private:
    std::map<std::string, std::string> _settings;
    std::set<std::string> _deleted;
    long _stars = -1;
    long _level = -1;
    long _lastChange = 0;
    bool _changed = false;
};

// A drag under way: its finger moves each frame until its end.
struct Drag {
    const HostStep* step;
    long start;
    long end;
};

class Player {
  public:
    Player(JavaActivity& game, const Options& options, const std::vector<HostStep>& steps,
           const std::vector<HostStep>& shots, Transcript& transcript, GameSeen& seen)
        : _game(game),
          _options(options),
          _steps(steps),
          _shots(shots),
          _transcript(transcript),
          _seen(seen),
          _startOf(steps.size(), 0.0) {}

    // Whether a shot may be due in `frame`, so that the frame must draw the screen: a --shots time, or a
    // script step due by then with no wait before it whose end is still to come; during a wait, when a shot
    // follows it in no time (it would be due in the very frame the wait ends at, whichever that is).
    bool mayShoot(long frame) const {
        if (_nextShot < _shots.size() && frameOf(_shots[_nextShot].time) <= frame) {
            return true;
        }
        double previous = _previous;
        std::vector<std::pair<size_t, double>> started;  // includes reached ahead, and when
        for (size_t i = _next; i < _steps.size(); ++i) {
            const HostStep& step = _steps[i];
            if (i == _next && _waitingSince >= 0) {
                return shotFollowsAtOnce(i);
            }
            double due = previous + step.time;
            if (step.timing == HostStep::Timing::AT) {
                due = step.time + startAhead(step.anchor, started);
            }
            if (frameOf(due) > frame) {
                return false;
            }
            if (step.kind == HostStep::Kind::SHOT) {
                return true;
            }
            if (step.kind == HostStep::Kind::WAIT_SCENE) {
                return shotFollowsAtOnce(i);
            }
            if (step.kind == HostStep::Kind::INCLUDE) {
                started.emplace_back(i, due);
            }
            previous = due;
        }
        return false;
    }

    // The shots written so far, in order: each file's name.
    const std::vector<std::string>& shotsTaken() const { return _taken; }

    // Runs, in order, every step due by this frame: the script's (each "at" step at its time from its
    // script's start, each "after" step that long after the step above, a wait until its scene runs), then
    // the --shots. False (with the failure in the transcript and on standard error) when one does not hold.
    bool runDue(long frame) {
        const double now = static_cast<double>(frame) * FRAME;
        while (_next < _steps.size()) {
            const HostStep& step = _steps[_next];
            if (_waitingSince >= 0) {
                if (_game.runningScene() != step.words[0]) {
                    if (now + 1e-9 < _waitingSince + step.seconds) {
                        break;  // still waiting
                    }
                    return fail(step, frame,
                                "the running scene is still " + sceneName() + ", not " + step.words[0] +
                                    ", after " + secondsText(step.seconds) + " s");
                }
                _previous = std::max(_waitingSince, now);
                _waitingSince = -1.0;
                ++_next;
                continue;
            }
            const double due = dueTime(step);
            if (frameOf(due) > frame) {
                break;
            }
            if (step.timing == HostStep::Timing::AT && due + 1e-9 < _previous) {
                return fail(step, frame,
                            "the step was due at " + secondsText(due) +
                                " s, but the step above it ended at " + secondsText(_previous) + " s");
            }
            _startOf[_next] = due;
            _previous = due;
            _lastEnd = std::max(_lastEnd, due + (step.kind == HostStep::Kind::DRAG ? step.seconds : 0.0));
            if (step.kind == HostStep::Kind::WAIT_SCENE) {
                _transcript.add(frame, "step " + step.describe());
                _waitingSince = due;
                continue;  // done at once when its scene already runs
            }
            ++_next;
            if (!run(step, frame)) {
                return false;
            }
        }
        while (_nextShot < _shots.size() && frameOf(_shots[_nextShot].time) <= frame) {
            const HostStep& shot = _shots[_nextShot++];
            _lastEnd = std::max(_lastEnd, shot.time);
            if (!run(shot, frame)) {
                return false;
            }
        }
        return true;
    }

    // Every step has run and every drag has ended.
    bool finished() const { return _next == _steps.size() && _nextShot == _shots.size() && _drags.empty(); }
    // When the last step was over (a drag's end included), once finished().
    double lastEnd() const { return std::max(_lastEnd, _previous); }
    // The steps not played when the run stopped.
    size_t notPlayed() const { return _steps.size() - _next + _shots.size() - _nextShot; }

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
                float atX = 0.0f;
                float atY = 0.0f;
                step.dragPoint(part, atX, atY);
                _game.touch(1, atX, atY);
            }
            ++it;
        }
    }

  private:
    // When the include step `anchor` started (or will, as reached ahead): the start of its script's steps.
    double startAhead(int anchor, const std::vector<std::pair<size_t, double>>& started) const {
        if (anchor < 0) {
            return 0.0;
        }
        for (const auto& include : started) {
            if (include.first == static_cast<size_t>(anchor)) {
                return include.second;
            }
        }
        return _startOf[static_cast<size_t>(anchor)];
    }

    // Whether a shot comes after the wait `wait` with no frame between: steps of no time from its end ("after
    // 0", or "at 0" in a script included there; waits and includes on the way count as none).
    bool shotFollowsAtOnce(size_t wait) const {
        double offset = 0.0;                             // from the wait's end
        std::vector<std::pair<size_t, double>> started;  // includes on the way, and their offsets
        for (size_t i = wait + 1; i < _steps.size(); ++i) {
            const HostStep& step = _steps[i];
            if (step.timing == HostStep::Timing::AFTER) {
                offset += step.time;
            } else {
                auto include = std::find_if(started.begin(), started.end(), [&step](const auto& s) {
                    return s.first == static_cast<size_t>(step.anchor);
                });
                if (step.anchor < 0 || include == started.end()) {
                    return false;  // due at a time of its own, which the look-ahead meets when it comes
                }
                offset = include->second + step.time;
            }
            if (frameOf(offset) > 0) {
                return false;
            }
            if (step.kind == HostStep::Kind::SHOT) {
                return true;
            }
            if (step.kind == HostStep::Kind::INCLUDE) {
                started.emplace_back(i, offset);
            }
        }
        return false;
    }

    double dueTime(const HostStep& step) const {
        if (step.timing == HostStep::Timing::AFTER) {
            return _previous + step.time;
        }
        return (step.anchor < 0 ? 0.0 : _startOf[static_cast<size_t>(step.anchor)]) + step.time;
    }

    bool run(const HostStep& step, long frame) {
        if (step.kind == HostStep::Kind::INCLUDE) {
            return true;  // its steps follow; the transcript shows them, not the include
        }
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
            case HostStep::Kind::SKIP_VIDEO:
                _game.skipNextVideo();
                return true;
            case HostStep::Kind::SHOT:
                return shoot(step, frame);
            case HostStep::Kind::EXPECT_SCENE:
                return expectScene(step, frame);
            case HostStep::Kind::EXPECT_STARS:
                return expectStars(step, frame);
            case HostStep::Kind::EXPECT_STARS_CHANGE:
                return expectStarsChange(step, frame);
            case HostStep::Kind::EXPECT_LEVEL:
                return expectLevel(step, frame);
            case HostStep::Kind::EXPECT_SETTING:
                return expectSetting(step, frame);
            case HostStep::Kind::WAIT_SCENE:
            case HostStep::Kind::INCLUDE:
                break;
        }
        return true;
    }

    std::string sceneName() {
        std::string running = _game.runningScene();
        return running.empty() ? std::string("none") : running;
    }

    // The shot's file name: "{level}" in it becomes the current level, "{step}" the shot's number in the
    // run (001 for the first).
    std::string shotName(const std::string& written) {
        _seen.readProgress(_game.progress());
        char number[16];
        std::snprintf(number, sizeof(number), "%03zu", _taken.size() + 1);
        std::string name = written;
        for (const auto& [marker, value] :
             {std::make_pair(std::string("{level}"), std::to_string(_seen.level())),
              std::make_pair(std::string("{step}"), std::string(number))}) {
            for (size_t at = name.find(marker); at != std::string::npos; at = name.find(marker, at)) {
                name.replace(at, marker.size(), value);
                at += value.size();
            }
        }
        return name;
    }

    bool shoot(const HostStep& step, long frame) {
        const std::string name = shotName(step.words[0]);
        std::string path = _options.out + "/" + name;
        if (_game.screenshot(path)) {
            std::printf("host: wrote %s\n", path.c_str());
            _taken.push_back(name);
            return true;
        }
        return fail(step, frame, "the screen could not be written to " + path);
    }

    bool expectScene(const HostStep& step, long frame) {
        if (_game.runningScene() == step.words[0]) {
            return true;
        }
        return fail(step, frame, "the running scene is " + sceneName() + ", not " + step.words[0]);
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

    bool expectStarsChange(const HostStep& step, long frame) {
        _seen.readProgress(_game.progress());
        long change = 0;
        if (!_seen.lastChange(change)) {
            return fail(step, frame,
                        "the wallet has not changed, so it did not change by " + std::to_string(step.stars));
        }
        if (change == step.stars) {
            return true;
        }
        return fail(
            step, frame,
            "the wallet's last change was " + signedText(change) + " stars, not " + signedText(step.stars));
    }

    bool expectLevel(const HostStep& step, long frame) {
        _seen.readProgress(_game.progress());
        if (_seen.level() == step.level) {
            return true;
        }
        return fail(step, frame,
                    "the level is " +
                        (_seen.level() < 0 ? std::string("unknown") : std::to_string(_seen.level())) +
                        ", not " + std::to_string(step.level));
    }

    bool expectSetting(const HostStep& step, long frame) {
        std::string value;
        bool deleted = false;
        if (!_seen.setting(step.words[0], value, deleted)) {
            return fail(step, frame,
                        "the setting " + step.words[0] + (deleted ? " was deleted" : " was never written") +
                            ", so it is not " + step.words[1]);
        }
        if (value == step.words[1]) {
            return true;
        }
        return fail(step, frame, "the setting " + step.words[0] + " is " + value + ", not " + step.words[1]);
    }

    static std::string signedText(long value) { return (value > 0 ? "+" : "") + std::to_string(value); }

    bool fail(const HostStep& step, long frame, const std::string& why) {
        std::string where = step.line > 0 ? step.source + " line " + std::to_string(step.line) : "--shots";
        std::fprintf(stderr, "host: %s: at %s s %s.\n", where.c_str(),
                     secondsText(static_cast<double>(frame) * FRAME).c_str(), why.c_str());
        _transcript.add(frame, "FAILED " + step.describe() + ": " + why);
        return false;
    }

    static std::string secondsText(double seconds) {
        char time[32];
        std::snprintf(time, sizeof(time), "%.2f", seconds);
        return time;
    }

    JavaActivity& _game;
    const Options& _options;
    const std::vector<HostStep>& _steps;
    const std::vector<HostStep>& _shots;
    Transcript& _transcript;
    GameSeen& _seen;
    std::vector<std::string> _taken;
    std::vector<Drag> _drags;
    size_t _next = 0;      // the next step of the script
    size_t _nextShot = 0;  // the next --shots step
    // When each include step ran: the start of the steps of its script.
    std::vector<double> _startOf;
    double _previous = 0.0;       // when the step above ran (a wait: when it ended)
    double _waitingSince = -1.0;  // when the wait under way began; negative: none
    double _lastEnd = 0.0;
};

// What the game did during the frame just run; the settings and the wallet as they are after it.
void record(JavaActivity& game, long frame, Transcript& transcript, GameSeen& seen) {
    const std::vector<std::string> events = game.takeEvents();
    for (const std::string& line : events) {
        seen.readEvent(line);
    }
    transcript.addAll(frame, "", events);
    transcript.addAll(frame, "java ", game.takeJavaCalls());
    seen.readProgress(game.progress());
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
    if (!loadSteps(script, steps) || !prepareFolders(options.out)) {
        return 2;
    }
    const std::vector<HostStep> shots = shotSteps(options);
    if (options.fast) {
        // The phone's time zone is pinned as its clock is, so that a local date (the map's daily gift)
        // is the same wherever the run is made. Set before the JVM starts: Java takes its zone from it too.
        ::setenv("TZ", "UTC", 1);
        ::tzset();
    }
    const bool drawShotsOnly = options.draw.empty() ? options.fast : options.draw == "shots";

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
    GameSeen seen;
    Player player(game, options, steps, shots, transcript, seen);
    // With --seconds the run lasts that long; else until one second after the last step is over.
    const long stopFrame = options.seconds >= 0 ? frameOf(options.seconds) : -1;
    bool held = true;
    long last = 0;
    auto start = std::chrono::steady_clock::now();
    for (long frame = 0; held; ++frame) {
        if (stopFrame >= 0 ? frame > stopFrame
                           : player.finished() && frame > frameOf(player.lastEnd() + 1.0)) {
            break;
        }
        last = frame;
        if (frame > 0) {
            if (!options.fast) {
                std::this_thread::sleep_until(
                    start + std::chrono::duration<double>(static_cast<double>(frame) * FRAME));
            }
            if (drawShotsOnly) {
                game.setScreenDrawing(player.mayShoot(frame));
            }
            game.frame(static_cast<float>(FRAME));
            if (frame == 1) {
                std::printf(
                    "host: the first frame was drawn %.0f ms after the host started.\n",
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - launched)
                        .count());
            }
        }
        record(game, frame, transcript, seen);
        player.moveDrags(frame);
        held = player.runDue(frame) && !game.failed();
    }
    record(game, last, transcript, seen);
    transcript.add(last, "end " + game.progress());
    const std::string sheet = options.out + "/" + CONTACT_SHEET;
    if (!player.shotsTaken().empty()) {
        if (game.contactSheet(sheet, options.out, player.shotsTaken())) {
            std::printf("host: wrote %s\n", sheet.c_str());
        } else {
            std::fprintf(stderr, "host: the contact sheet could not be written to %s.\n", sheet.c_str());
            held = false;
        }
    }
    const double seconds = static_cast<double>(last) * FRAME;
    if (held && player.notPlayed() > 0) {
        std::printf("host: %zu step(s) after %.2f s were not played.\n", player.notPlayed(), seconds);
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
