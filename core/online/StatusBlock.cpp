/*
 * Turns a record's values into texts, added after whatever the caller's list already holds.
 */
#include "core/online/StatusBlock.h"

void TStatusBlock::CollectValues(const TMetricsRecorder& recorder, std::vector<std::string>& texts) const
{
    for (const auto& value : mValues)
        texts.push_back(value->GetValue(recorder));
}
