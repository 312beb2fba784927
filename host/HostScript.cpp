// Reading the host's script.
#include "HostScript.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

bool toNumber(const std::string& word, double& value) {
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
    size_t numbers;  // numbers after the word
    size_t texts;    // words after the numbers (an answer's value is the rest of the line)
    const char* usage;
};

const StepForm FORMS[] = {
    {"tap", nullptr, HostStep::Kind::TAP, 2, 0, "tap X Y"},
    {"drag", nullptr, HostStep::Kind::DRAG, 5, 0, "drag X1 Y1 X2 Y2 SECONDS"},
    {"back", nullptr, HostStep::Kind::BACK, 0, 0, "back"},
    {"shot", nullptr, HostStep::Kind::SHOT, 0, 1, "shot NAME.png"},
    {"expect", "scene", HostStep::Kind::EXPECT_SCENE, 0, 1, "expect scene NAME"},
    {"expect", "stars", HostStep::Kind::EXPECT_STARS, 1, 0, "expect stars N"},
    {"pause", nullptr, HostStep::Kind::PAUSE, 0, 0, "pause"},
    {"resume", nullptr, HostStep::Kind::RESUME, 0, 0, "resume"},
    {"answer", nullptr, HostStep::Kind::ANSWER, 0, 3, "answer SERVICE METHOD VALUE"},
};

// One line's words after "at T": the step, or an error text.
bool parseStep(const std::vector<std::string>& words, HostStep& step, std::string& error) {
    const StepForm* form = nullptr;
    std::string usages;  // of the forms of this word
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
    size_t wanted = skipped + form->numbers + form->texts;
    bool restOfLine = form->kind == HostStep::Kind::ANSWER;
    if (words.size() < wanted || (!restOfLine && words.size() > wanted)) {
        error = std::string("the step is written: at SECONDS ") + form->usage;
        return false;
    }
    std::vector<double> numbers;
    for (size_t i = skipped; i < skipped + form->numbers; ++i) {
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
    if (form->kind == HostStep::Kind::EXPECT_STARS) {
        if (numbers[0] != std::floor(numbers[0]) || numbers[0] < 0 || numbers[0] > 2147483647.0) {
            error = "a wallet holds a whole number of stars, not " + words[2];
            return false;
        }
        step.stars = static_cast<int>(numbers[0]);
    }
    if (form->kind == HostStep::Kind::DRAG) {
        step.toX = static_cast<float>(numbers[2]);
        step.toY = static_cast<float>(numbers[3]);
        step.seconds = numbers[4];
        if (step.seconds < 0) {
            error = "a drag cannot last less than no time";
            return false;
        }
    }
    // "expect scene NAME" keeps the name alone; an answer's value keeps its spaces.
    size_t first = skipped + form->numbers;
    step.words.assign(words.begin() + static_cast<long>(first), words.end());
    if (restOfLine) {
        for (size_t i = 3; i < step.words.size(); ++i) {
            step.words[2] += " " + step.words[i];
        }
        step.words.resize(3);
    }
    return true;
}

}  // namespace

std::string HostStep::describe() const {
    std::ostringstream out;
    switch (kind) {
        case Kind::TAP:
            out << "tap " << x << " " << y;
            break;
        case Kind::DRAG:
            out << "drag " << x << " " << y << " " << toX << " " << toY << " " << seconds;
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
        case Kind::PAUSE:
            out << "pause";
            break;
        case Kind::RESUME:
            out << "resume";
            break;
        case Kind::ANSWER:
            out << "answer " << words[0] << " " << words[1] << " " << words[2];
            break;
    }
    return out.str();
}

bool HostScript::parse(const std::string& text, const std::string& name, std::vector<HostStep>& steps,
                       std::string& error) {
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        line = line.substr(0, line.find('#'));
        std::istringstream split(line);
        std::vector<std::string> words;
        for (std::string word; split >> word;) {
            words.push_back(word);
        }
        if (words.empty()) {
            continue;
        }
        HostStep step;
        step.line = number;
        std::string why;
        if (words.size() < 3 || words[0] != "at" || !toNumber(words[1], step.at) || step.at < 0) {
            why = "a step is written: at SECONDS STEP ...";
        } else {
            parseStep(std::vector<std::string>(words.begin() + 2, words.end()), step, why);
        }
        if (!why.empty()) {
            error = name + " line " + std::to_string(number) + ": " + why + ".";
            return false;
        }
        steps.push_back(step);
    }
    // Steps run in the order of their times; steps at one time in the order they are written.
    std::stable_sort(steps.begin(), steps.end(),
                     [](const HostStep& a, const HostStep& b) { return a.at < b.at; });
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
    return parse(text.str(), path, steps, error);
}

double HostScript::lastTime(const std::vector<HostStep>& steps) {
    double last = 0.0;
    for (const HostStep& step : steps) {
        last = std::max(last, step.at + step.seconds);
    }
    return last;
}
