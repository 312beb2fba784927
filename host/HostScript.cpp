// Reading the host's script: its lines into steps, the scripts it includes in their place, and the check
// that every "at" step comes after the step above it.
#include "HostScript.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// The whole word must be a number: strtod stops at the first character it cannot use, so "12px"
// leaves end short of the word's end and is refused. "nan", "inf" and "1e999", which overflows to
// infinity, fail on isfinite.
bool toNumber(const std::string& word, double& value) {
    // strtod reads nothing from an empty word and leaves end at its start, which is also its end,
    // so without this test an empty word would pass as 0.
    if (word.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(word.c_str(), &end);
    return end == word.c_str() + word.size() && std::isfinite(value);
}

struct StepForm {
    const char* word;
    const char* second;  // a second word the step needs ("expect scene"), or null
    HostStep::Kind kind;
    // Exact except for a drag, where it is the least: two points and the seconds.
    size_t numbers;  // numbers after the word
    size_t texts;    // words after the numbers (an answer's value is the rest of the line)
    const char* usage;
};

// Rows that share a first word each need a second one, since a row with null there matches
// whatever follows and the last match wins. A new kind also needs its case in HostStep::describe.
const StepForm FORMS[] = {
    {"tap", nullptr, HostStep::Kind::TAP, 2, 0, "tap X Y"},
    {"drag", nullptr, HostStep::Kind::DRAG, 5, 0, "drag X1 Y1 X2 Y2 [X3 Y3 ...] SECONDS"},
    {"back", nullptr, HostStep::Kind::BACK, 0, 0, "back"},
    {"shot", nullptr, HostStep::Kind::SHOT, 0, 1, "shot NAME.png"},
    {"expect", "scene", HostStep::Kind::EXPECT_SCENE, 0, 1, "expect scene NAME"},
    {"expect", "stars", HostStep::Kind::EXPECT_STARS, 1, 0, "expect stars N"},
    {"expect", "stars-change", HostStep::Kind::EXPECT_STARS_CHANGE, 1, 0, "expect stars-change N"},
    {"expect", "level", HostStep::Kind::EXPECT_LEVEL, 1, 0, "expect level N"},
    {"expect", "setting", HostStep::Kind::EXPECT_SETTING, 0, 2, "expect setting KEY VALUE"},
    {"pause", nullptr, HostStep::Kind::PAUSE, 0, 0, "pause"},
    {"resume", nullptr, HostStep::Kind::RESUME, 0, 0, "resume"},
    {"answer", nullptr, HostStep::Kind::ANSWER, 0, 3, "answer SERVICE METHOD VALUE"},
    {"skip", "video", HostStep::Kind::SKIP_VIDEO, 0, 0, "skip video"},
    {"wait", "scene", HostStep::Kind::WAIT_SCENE, 0, 2, "wait scene NAME SECONDS"},
    {"include", nullptr, HostStep::Kind::INCLUDE, 0, 1, "include FILE"},
};

// A shot is written into the output folder: its name is a plain file name, never a path.
bool isPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

std::string secondsText(double seconds) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.2f", seconds);
    return text;
}

// A whole number within an int, at least `least`.
bool isWhole(double value, double least) {
    // The upper bound keeps the later cast to int defined: 3 passes, 3.5 fails on floor and
    // 3000000000 on the bound.
    return value == std::floor(value) && value >= least && value <= 2147483647.0;
}

// The steps that take a whole number: its least value, the words that refuse another, the field it fills.
struct WholeRule {
    HostStep::Kind kind;
    double least;
    const char* refusal;
    int HostStep::*field;
};

// parseStep looks a rule up by kind and reads numbers[0] and words[2], so a kind listed here must
// have a second word and its number right behind it, as in "expect level 5".
const WholeRule WHOLE_RULES[] = {
    {HostStep::Kind::EXPECT_STARS, 0, "a wallet holds a whole number of stars, not ", &HostStep::stars},
    {HostStep::Kind::EXPECT_STARS_CHANGE, -2147483647.0, "a wallet changes by a whole number of stars, not ",
     &HostStep::stars},
    {HostStep::Kind::EXPECT_LEVEL, 1, "a level is a whole number from 1 on, not ", &HostStep::level},
};

// One line's words after "at T": the step, or an error text.
bool parseStep(const std::vector<std::string>& words, HostStep& step, std::string& error) {
    // words must not be empty; readLine has checked that a word follows the time.
    const StepForm* form = nullptr;
    std::string usages;  // of the forms of this word
    // The loop runs on after a match so that usages collects each form of the word: "expect" with
    // an unknown second word is answered with all the expect forms.
    for (const StepForm& candidate : FORMS) {
        if (words[0] != candidate.word) {
            continue;
        }
        usages += (usages.empty() ? "" : " or at SECONDS ") + std::string(candidate.usage);
        if (candidate.second == nullptr || (words.size() > 1 && words[1] == candidate.second)) {
            form = &candidate;
        }
    }
    if (usages.empty()) {
        error = "unknown step '" + words[0] + "'";
        return false;
    }
    if (form == nullptr) {
        error = "the step is written: at SECONDS " + usages;
        return false;
    }
    const size_t skipped = form->second != nullptr ? 2 : 1;  // the step's own words
    size_t numberCount = form->numbers;
    // A drag may pass through more points on its way: a pair of numbers each, before its seconds.
    if (form->kind == HostStep::Kind::DRAG && words.size() > skipped + numberCount) {
        // Take "drag 0 0 50 50 100 0 2": eight words, less the step's own word and five numbers,
        // leave two extra, which is one more point, so seven numbers are read. An odd surplus is
        // not added, and the count below then refuses the line.
        const size_t extra = words.size() - skipped - numberCount;
        if (extra % 2 == 0) {
            numberCount += extra;
        }
    }
    size_t wanted = skipped + numberCount + form->texts;
    // An answer's value and a setting's value are the rest of the line, spaces and all.
    bool restOfLine = form->kind == HostStep::Kind::ANSWER || form->kind == HostStep::Kind::EXPECT_SETTING;
    // Must come before the words are read by index, which keeps the code below inside the line.
    // For the two rest-of-line steps the wanted count is a minimum.
    if (words.size() < wanted || (!restOfLine && words.size() > wanted)) {
        error = std::string("the step is written: at SECONDS ") + form->usage;
        return false;
    }
    std::vector<double> numbers;
    for (size_t i = skipped; i < skipped + numberCount; ++i) {
        double value = 0;
        if (!toNumber(words[i], value)) {
            error = "'" + words[i] + "' is not a number (" + form->usage + ")";
            return false;
        }
        numbers.push_back(value);
    }
    step.kind = form->kind;
    if (form->numbers >= 2) {
        step.x = static_cast<float>(numbers[0]);
        step.y = static_cast<float>(numbers[1]);
    }
    for (const WholeRule& rule : WHOLE_RULES) {
        if (form->kind != rule.kind) {
            continue;
        }
        if (!isWhole(numbers[0], rule.least)) {
            error = rule.refusal + words[2];
            return false;
        }
        step.*rule.field = static_cast<int>(numbers[0]);
    }
    if (form->kind == HostStep::Kind::DRAG) {
        // In the seven-number drag above, last is 4: numbers 2 and 3 (50 50) go to via, 4 and 5
        // (100 0) are the end and 6 (2) the seconds. With the plain five numbers, last is 2 and
        // via stays empty.
        const size_t last = numbers.size() - 3;  // the end's x; its y and the seconds follow
        for (size_t i = 2; i < last; ++i) {
            step.via.push_back(static_cast<float>(numbers[i]));
        }
        step.toX = static_cast<float>(numbers[last]);
        step.toY = static_cast<float>(numbers[last + 1]);
        step.seconds = numbers[last + 2];
        if (step.seconds < 0) {
            error = "a drag cannot last less than no time";
            return false;
        }
    }
    // "expect scene NAME" keeps the name alone; an answer's value keeps its spaces.
    size_t first = skipped + numberCount;
    step.words.assign(words.begin() + static_cast<long>(first), words.end());
    if (form->kind == HostStep::Kind::SHOT && !isPlainFileName(step.words[0])) {
        error = "a shot is named by a plain file name in the output folder (shot map.png), not '" +
                step.words[0] + "'";
        return false;
    }
    if (form->kind == HostStep::Kind::SHOT && step.words[0] == "contact-sheet.png") {
        error = "contact-sheet.png is the name of the run's contact sheet; a shot is named otherwise";
        return false;
    }
    if (form->kind == HostStep::Kind::WAIT_SCENE) {
        // The wait's seconds stand behind the name, so they were counted as a text and are turned
        // into a number here; the resize below then leaves the scene's name alone in words.
        if (!toNumber(step.words[1], step.seconds) || step.seconds < 0) {
            error = "'" + step.words[1] + "' is not a number of seconds to wait (" + form->usage + ")";
            return false;
        }
        step.words.resize(1);
    }
    if (restOfLine) {
        // "answer S M 10 gold" gives four words for three texts, and the fourth is joined on: the
        // value is "10 gold". The line was split at white space, so each gap comes back as one
        // space.
        for (size_t i = form->texts; i < step.words.size(); ++i) {
            step.words[form->texts - 1] += " " + step.words[i];
        }
        step.words.resize(form->texts);
    }
    return true;
}

}  // namespace

// Walks the path leg by leg with the distance still to go. From (0, 0) through (100, 0) to (100,
// 50) the path is 150 long. At part 0.5, 75 is left, less than the first leg, so the finger is at
// (75, 0). At 0.8, 120 is left: 100 goes on the first leg and 20 of 50 on the second, giving (100,
// 20).
void HostStep::dragPoint(float part, float& atX, float& atY) const {
    std::vector<float> path{x, y};
    path.insert(path.end(), via.begin(), via.end());
    path.push_back(toX);
    path.push_back(toY);
    float total = 0.0f;
    for (size_t i = 2; i < path.size(); i += 2) {
        total += std::hypot(path[i] - path[i - 2], path[i + 1] - path[i - 1]);
    }
    float left = std::clamp(part, 0.0f, 1.0f) * total;
    for (size_t i = 2; i < path.size(); i += 2) {
        const float length = std::hypot(path[i] - path[i - 2], path[i + 1] - path[i - 1]);
        // A leg between two equal points has no length and is passed over, which keeps the
        // division away from zero.
        if (left <= length && length > 0.0f) {
            const float share = left / length;
            atX = path[i - 2] + (path[i] - path[i - 2]) * share;
            atY = path[i - 1] + (path[i + 1] - path[i - 1]) * share;
            return;
        }
        left -= length;
    }
    // Reached when no leg has a length, or when rounding leaves a trace of distance after the last
    // leg.
    atX = toX;
    atY = toY;
}

// Leaves out the step's time. The words are read by index, so the step must have been filled by
// parseStep. Numbers use the stream's default six digits: 1234567 shows as 1.23457e+06.
std::string HostStep::describe() const {
    std::ostringstream out;
    switch (kind) {
        case Kind::TAP:
            out << "tap " << x << " " << y;
            break;
        case Kind::DRAG:
            out << "drag " << x << " " << y;
            for (float coordinate : via) {
                out << " " << coordinate;
            }
            out << " " << toX << " " << toY << " " << seconds;
            break;
        case Kind::BACK:
            out << "back";
            break;
        case Kind::SHOT:
            out << "shot " << words[0];
            break;
        case Kind::EXPECT_SCENE:
            out << "expect scene " << words[0];
            break;
        case Kind::EXPECT_STARS:
            out << "expect stars " << stars;
            break;
        case Kind::EXPECT_STARS_CHANGE:
            out << "expect stars-change " << stars;
            break;
        case Kind::EXPECT_LEVEL:
            out << "expect level " << level;
            break;
        case Kind::EXPECT_SETTING:
            out << "expect setting " << words[0] << " " << words[1];
            break;
        case Kind::PAUSE:
            out << "pause";
            break;
        case Kind::RESUME:
            out << "resume";
            break;
        case Kind::ANSWER:
            out << "answer " << words[0] << " " << words[1] << " " << words[2];
            break;
        case Kind::SKIP_VIDEO:
            out << "skip video";
            break;
        case Kind::WAIT_SCENE:
            out << "wait scene " << words[0] << " " << seconds;
            break;
        case Kind::INCLUDE:
            out << "include " << words[0];
            break;
    }
    return out.str();
}

namespace {

// Reads a script and the scripts it includes into one list of steps, in the order they run.
class Reader {
  public:
    explicit Reader(std::vector<HostStep>& steps) : _steps(steps) {}

    // includedBy begins the error text: empty for the outermost script, otherwise the place of the
    // include step. Each include goes one level deeper through readFile, readText and readLine.
    bool readFile(const std::string& path, const std::string& includedBy, int anchor) {
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            _error = includedBy + "the script " + path + " cannot be read.";
            return false;
        }
        std::ostringstream text;
        text << in.rdbuf();
        return readText(text.str(), path, anchor, includedBy);
    }

    bool readText(const std::string& text, const std::string& name, int anchor,
                  const std::string& includedBy) {
        std::error_code ignored;
        const std::string identity = std::filesystem::weakly_canonical(name, ignored).string();
        // Just the scripts still open are compared, so a script may be included twice in a row but
        // not from within itself. The canonical path makes a/../map.txt and map.txt the same
        // script.
        if (std::find(_open.begin(), _open.end(), identity) != _open.end()) {
            _error = includedBy + "the script " + name + " includes itself.";
            return false;
        }
        // The outermost script counts too: with 16 open, the next one is refused.
        if (_open.size() >= static_cast<size_t>(HostScript::MAX_INCLUDE_DEPTH)) {
            _error = includedBy + "scripts are included more than " +
                     std::to_string(HostScript::MAX_INCLUDE_DEPTH) + " deep.";
            return false;
        }
        _open.push_back(identity);
        std::istringstream lines(text);
        std::string line;
        for (int number = 1; std::getline(lines, line); ++number) {
            if (!readLine(line, name, number, anchor)) {
                return false;
            }
        }
        _open.pop_back();
        return true;
    }

    const std::string& error() const { return _error; }

  private:
    bool readLine(std::string line, const std::string& name, int number, int anchor) {
        // The cut comes before the split, so no name or value can contain '#'. Without one, find
        // gives npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            return true;
        }
        HostStep step;
        step.source = name;
        step.line = number;
        step.anchor = anchor;
        const std::string where = name + " line " + std::to_string(number) + ": ";
        std::string why;
        // The count is tested first, since the tests after it read words[0] and words[1]. toNumber
        // stores the time in the step as it checks it.
        if (words.size() < 3 || (words[0] != "at" && words[0] != "after") || !toNumber(words[1], step.time) ||
            step.time < 0) {
            why = "a step is written: at SECONDS STEP ... or after SECONDS STEP ...";
        } else {
            step.timing = words[0] == "at" ? HostStep::Timing::AT : HostStep::Timing::AFTER;
            parseStep(std::vector<std::string>(words.begin() + 2, words.end()), step, why);
        }
        if (!why.empty()) {
            _error = where + why + ".";
            return false;
        }
        // The include step goes in before its script is read: its index, the list's size minus
        // one, is the anchor handed to the steps of that script.
        _steps.push_back(step);
        if (step.kind != HostStep::Kind::INCLUDE) {
            return true;
        }
        // An included script is found beside the script that includes it.
        std::filesystem::path included(step.words[0]);
        if (included.is_relative()) {
            included = std::filesystem::path(name).parent_path() / included;
        }
        return readFile(included.string(), where, static_cast<int>(_steps.size()) - 1);
    }

    std::vector<HostStep>& _steps;
    std::vector<std::string> _open;  // the scripts being read, the outermost first
    std::string _error;
};

// Steps run in the order written: an "at" step due before the step above it is a slip. Waits are counted
// as ending at once, so a step refused here comes too early however the waits go (the run checks again).
bool checkOrder(const std::vector<HostStep>& steps, std::string& error) {
    // When each step is due, by index. An anchor is an include step earlier in the list, so its
    // entry is filled before it is read.
    std::vector<double> startOf(steps.size(), 0.0);
    double previous = 0.0;
    for (size_t i = 0; i < steps.size(); ++i) {
        const HostStep& step = steps[i];
        const double start = step.anchor < 0 ? 0.0 : startOf[static_cast<size_t>(step.anchor)];
        // With "at 5 include map.txt", an "at 2" step in map.txt is due at 5 + 2 = 7. Back in the
        // outer script, "at 6" is then refused, as 6 comes before 7, while "after 0.5" is due at
        // 7.5.
        const double due = step.timing == HostStep::Timing::AT ? start + step.time : previous + step.time;
        // The small slack forgives rounding: 0.1 and 0.2 add up to slightly more than 0.3, and an
        // "at 0.3" behind two such "after" steps must still pass.
        if (step.timing == HostStep::Timing::AT && due < previous - 1e-9) {
            error = step.source + " line " + std::to_string(step.line) + ": at " + secondsText(step.time) +
                    " comes before the step above it, due at " + secondsText(previous) +
                    " s (steps run in the order written; \"after SECONDS\" counts from the step above).";
            return false;
        }
        startOf[i] = due;
        previous = due;
    }
    return true;
}

}  // namespace

bool HostScript::parse(const std::string& text, const std::string& name, std::vector<HostStep>& steps,
                       std::string& error) {
    Reader reader(steps);
    // The order is checked once the whole list is read. checkOrder writes error itself, while a
    // reading failure stays in the reader and is fetched below. On false, steps keeps what was
    // read before the failure.
    if (!reader.readText(text, name, -1, "") || !checkOrder(steps, error)) {
        if (error.empty()) {
            error = reader.error();
        }
        return false;
    }
    return true;
}

bool HostScript::load(const std::string& path, std::vector<HostStep>& steps, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "the script " + path + " cannot be read.";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The path serves as the script's name, so messages show it and relative includes are found in
    // its folder.
    return parse(text.str(), path, steps, error);
}
