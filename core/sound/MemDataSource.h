#pragma once
// Sound data decoded whole into memory; reads are copies.

#include "core/sound/SoundDataSource.h"

#include <cstdint>
#include <memory>
#include <vector>

class TMemDataSource : public TSoundDataSource {
public:
    // Decodes the source to its end. Only the bytes it really delivers are
    // kept (a damaged stream may deliver fewer than it announced); null when
    // they would pass kMaxBytes.
    static std::shared_ptr<TMemDataSource> Create(TSoundDataSource& source);

    static constexpr uint32_t kMaxBytes = 256u << 20;

    uint32_t Read(void* destination, uint32_t position, uint32_t count) override;
    uint64_t GetLength() const override { return mBytes.size(); }
    int GetRate() const override { return mRate; }
    int GetChannels() const override { return mChannels; }
    double GetDuration() const override { return mDuration; }

private:
    std::vector<uint8_t> mBytes;
    int mChannels = 0;
    int mRate = 0;
    double mDuration = 0;
};
