#pragma once
// The statistics handler that appends each block's record to the statistics
// file. Chosen when the "brinkwatch" setting is on.

#include "core/online/MetricsGameStateHandler.h"

#include <memory>

class TBrinkwatchHandler : public TMetricsGameStateHandler {
public:
    static std::unique_ptr<TBrinkwatchHandler> Create(const TMetricsServices& services);

    explicit TBrinkwatchHandler(const TMetricsServices& services) : TMetricsGameStateHandler(services) {}
    // Writes the blocks that have come due and the play time before the
    // tables go.
    ~TBrinkwatchHandler() override;

    // Nothing is written before a folder or file name for the records came.
    void Report(const TStatusBlock& block, TMetricsRecorder& recorder) override;
};
