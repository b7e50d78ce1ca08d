#pragma once
// A console reporter that also keeps each benchmark's real time per
// iteration, for the closing lines a benchmark prints after its table.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TTimeKeeper : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};
