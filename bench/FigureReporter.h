// The console reporter every benchmark program uses to print its layer-to-bare ratio: it keeps each
// benchmark's wall-clock and CPU time by name (the median when repetitions are asked for), and prints as
// usual.
#pragma once

#include <benchmark/benchmark.h>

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
            const bool aggregate = run.run_type == Run::RT_Aggregate;
            if (run.error_occurred || (aggregate && run.aggregate_name != "median")) {
                continue;
            }
            // A median, when there is one, is reported after the single runs and replaces them.
            const std::string& args = run.run_name.args;
            Figures& figures = _figures[run.run_name.function_name + (args.empty() ? "" : "/" + args)];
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
    const std::map<std::string, Figures>& all() const { return _figures; }

    // Prints "<label>: engine / bare = <wall clock>, <engine-thread CPU>" for a drawing benchmark, when both
    // ran. Wall-clock time includes the rasteriser's threads (glFinish); CPU time is the engine thread's own,
    // where the layer's work and the driver calls it makes show.
    void printDrawingRatio(const char* label, const std::string& engineName,
                           const std::string& bareName) const {
        const Figures engine = get(engineName);
        const Figures bare = get(bareName);
        if (bare.real > 0 && bare.cpu > 0 && engine.real > 0) {
            std::printf("%s: engine / bare = %.2f wall clock, %.2f engine-thread CPU\n", label,
                        engine.real / bare.real, engine.cpu / bare.cpu);
        }
    }

  private:
    std::map<std::string, Figures> _figures;
};
