// The console reporter every benchmark program uses to print its layer-to-bare ratios: it keeps each
// benchmark's wall-clock and CPU time by name (the median when repetitions are asked for), prints as usual,
// and remembers what went wrong (a benchmark that ended with an error, a ratio that came out broken), so that
// the program's exit code says whether every figure it owed was printed.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

class FigureReporter : public benchmark::ConsoleReporter {
  public:
    struct Figures {
        double real = 0;
        double cpu = 0;
    };

    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& args = run.run_name.args;
            const std::string name = run.run_name.function_name + (args.empty() ? "" : "/" + args);
            if (run.error_occurred) {
                std::fprintf(stderr, "%s failed: %s\n", name.c_str(), run.error_message.c_str());
                _failed = true;
                continue;
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") {
                continue;
            }
            // A median, when there is one, is reported after the single runs and replaces them.
            Figures& figures = _figures[name];
            figures.real = run.GetAdjustedRealTime();
            figures.cpu = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The figures of the benchmark of that name (with its arguments, e.g. "BM_Tap/100"); zero when it did not
    // run.
    Figures get(const std::string& name) const {
        auto it = _figures.find(name);
        return it == _figures.end() ? Figures() : it->second;
    }
    bool ran(const std::string& name) const { return _figures.count(name) != 0; }

    // Prints "<label>: <quotient> = <wall clock>, <CPU>" for two benchmarks that both ran (a pair left out by
    // a filter prints nothing). A ratio that is not a positive finite number marks the run as failed.
    void printRatio(const char* label, const std::string& numerator, const std::string& denominator,
                    const char* quotient = "engine / bare") {
        printPair(label, numerator, denominator, quotient, "CPU");
    }

    // The same for a drawing benchmark: wall-clock time includes the rasteriser's threads (glFinish); CPU
    // time is the engine thread's own, where the layer's work and the driver calls it makes show.
    void printDrawingRatio(const char* label, const std::string& engineName, const std::string& bareName) {
        printPair(label, engineName, bareName, "engine / bare", "engine-thread CPU");
    }

    // Marks the run as failed, with a line saying why (a check of the two paths' outputs, for instance).
    void fail(const std::string& why) {
        std::fprintf(stderr, "%s\n", why.c_str());
        _failed = true;
    }

    // 0 when every benchmark that ran ended without error and every ratio asked for was a number.
    int exitCode() const { return _failed ? 1 : 0; }

  private:
    void printPair(const char* label, const std::string& numerator, const std::string& denominator,
                   const char* quotient, const char* cpuName) {
        if (!ran(numerator) || !ran(denominator)) {
            return;
        }
        const Figures top = get(numerator);
        const Figures bottom = get(denominator);
        const double real = top.real / bottom.real;
        const double cpu = top.cpu / bottom.cpu;
        if (!(std::isfinite(real) && real > 0 && std::isfinite(cpu) && cpu > 0)) {
            fail(std::string(label) + ": no ratio of " + numerator + " to " + denominator);
            return;
        }
        std::printf("%s: %s = %.2f wall clock, %.2f %s\n", label, quotient, real, cpu, cpuName);
    }

    std::map<std::string, Figures> _figures;
    bool _failed = false;
};
