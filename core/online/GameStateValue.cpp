/*
 * Reads the recorder's tables for one record field, cutting timer milliseconds down to whole
 * seconds: 1999 gives "1".
 */
#include "core/online/GameStateValue.h"

#include "core/online/MetricsRecorder.h"

std::string TStatusValue::GetValue(const TMetricsRecorder& recorder) const
{
    const std::string* text = recorder.FindValue(mName);
    return text ? *text : std::string();
}

std::string TElapsedTimeValue::GetValue(const TMetricsRecorder& recorder) const
{
    return std::to_string(recorder.ReadTimer(mName) / 1000);
}
