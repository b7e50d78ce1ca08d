#pragma once
// The fields of a statistics record: each value gives one text when its
// record is written, read from the recorder's tables at that moment.

#include <string>

class TMetricsRecorder;

class TGameStateValue {
public:
    virtual ~TGameStateValue() = default;
    virtual std::string GetValue(const TMetricsRecorder& recorder) const = 0;
};

// The last text recorded for a game-state name; empty when it was never set.
class TStatusValue : public TGameStateValue {
public:
    explicit TStatusValue(std::string name) : mName(std::move(name)) {}
    std::string GetValue(const TMetricsRecorder& recorder) const override;

private:
    const std::string mName;
};

// The whole seconds on a game-state name's timer; 0 when it has none.
class TElapsedTimeValue : public TGameStateValue {
public:
    explicit TElapsedTimeValue(std::string name) : mName(std::move(name)) {}
    std::string GetValue(const TMetricsRecorder& recorder) const override;

private:
    const std::string mName;
};

// A fixed text.
class TConstValue : public TGameStateValue {
public:
    explicit TConstValue(std::string text) : mText(std::move(text)) {}
    std::string GetValue(const TMetricsRecorder&) const override { return mText; }

private:
    const std::string mText;
};
