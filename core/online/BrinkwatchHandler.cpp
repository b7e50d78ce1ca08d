/*
 * Turns each reported block into one record of its values, filed under the block's name.
 */
#include "core/online/BrinkwatchHandler.h"

std::unique_ptr<TBrinkwatchHandler> TBrinkwatchHandler::Create(const TMetricsServices& services)
{
    return std::make_unique<TBrinkwatchHandler>(services);
}

// Called here because during the base destructor virtual calls no longer reach this class's
// Report.
TBrinkwatchHandler::~TBrinkwatchHandler() { FinishSession(); }

void TBrinkwatchHandler::Report(const TStatusBlock& block, TMetricsRecorder& recorder)
{
    if (recorder.GetOutputPath().empty())
        return;
    std::vector<std::string> fields;
    block.CollectValues(recorder, fields);
    recorder.WriteRecord(block.GetName(), fields);
}
