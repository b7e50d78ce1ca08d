#pragma once
// A named list of statistics values: one record, its name the record's tag.
// Copies share the value objects.

#include "core/online/GameStateValue.h"

#include <memory>
#include <string>
#include <vector>

class TStatusBlock {
public:
    explicit TStatusBlock(std::string name) : mName(std::move(name)) {}
    virtual ~TStatusBlock() = default;
    TStatusBlock(const TStatusBlock&) = default;
    TStatusBlock& operator=(const TStatusBlock&) = default;

    const std::string& GetName() const { return mName; }
    void SetName(std::string name) { mName = std::move(name); }
    void AddValue(std::shared_ptr<TGameStateValue> value) { mValues.push_back(std::move(value)); }

    // Appends each value's text as it stands now, in the order added.
    void CollectValues(const TMetricsRecorder& recorder, std::vector<std::string>& texts) const;

private:
    std::string mName;
    std::vector<std::shared_ptr<TGameStateValue>> mValues;
};
