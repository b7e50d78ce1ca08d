/*
 * Drains another source into one byte vector, after which reads are bounded copies that no longer
 * need that source. Create takes over the format figures and corrects the duration if the data
 * ends early.
 */
#include "core/sound/MemDataSource.h"

#include "core/sound/SoundManagerInterface.h"

#include <algorithm>
#include <cstring>

namespace {
// Decoded a piece at a time, so that a stream announcing more than it holds
// never makes the whole announced size be allocated.
constexpr uint32_t kPieceBytes = 1u << 18;
}  // namespace

std::shared_ptr<TMemDataSource> TMemDataSource::Create(TSoundDataSource& source)
{
    auto made = std::make_shared<TMemDataSource>();
    made->mChannels = source.GetChannels();
    made->mRate = source.GetRate();
    made->mDuration = source.GetDuration();
    const uint64_t announced = source.GetLength();
    // Checked in 64 bits, so that the narrowing below loses nothing.
    if (announced > kMaxBytes)
        return nullptr;
    std::vector<uint8_t>& bytes = made->mBytes;
    uint32_t length = static_cast<uint32_t>(announced);
    while (bytes.size() < length) {
        uint32_t have = static_cast<uint32_t>(bytes.size());
        uint32_t piece = std::min(kPieceBytes, length - have);
        bytes.resize(have + piece);
        uint32_t got = source.Read(bytes.data() + have, have, piece);
        // Drops the unfilled tail, so the vector holds delivered bytes only.
        bytes.resize(have + got);
        if (got < piece)
            break;
    }
    bytes.shrink_to_fit();
    // Two bytes a sample: 88200 bytes of stereo at 44100 Hz last 0.5 seconds.
    if (bytes.size() < length && made->mRate > 0 && made->mChannels > 0)
        made->mDuration = static_cast<double>(bytes.size()) / (2.0 * made->mChannels * made->mRate);
    return made;
}

uint32_t TMemDataSource::Read(void* destination, uint32_t position, uint32_t count)
{
    TSoundLock lock;
    if (position >= mBytes.size())
        return 0;
    // The check above keeps this subtraction from wrapping.
    count = std::min<uint32_t>(count, static_cast<uint32_t>(mBytes.size()) - position);
    std::memcpy(destination, mBytes.data() + position, count);
    return count;
}
