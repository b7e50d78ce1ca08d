/*
 * Copies data from the source at a running byte position, and Read pads whatever Spool could not
 * deliver. The position carries over from call to call, so successive reads join up until Seek
 * moves it.
 */
#include "core/sound/StreamSpooler.h"

#include <cmath>
#include <cstring>

TStreamSpooler::TStreamSpooler(std::shared_ptr<TSoundDataSource> source) : mSource(std::move(source)) {}

bool TStreamSpooler::Read(uint32_t count, void* destination, uint32_t& delivered, bool loop)
{
    auto* out = static_cast<uint8_t*>(destination);
    delivered = 0;
    // Without a source the block is all silence and still counts as more to come.
    bool more = !mSource || count == 0 || Spool(out, count, delivered, loop);
    // What the source did not deliver is silence.
    std::memset(out + delivered, 0, count - delivered);
    return more;
}

bool TStreamSpooler::Spool(uint8_t* out, uint32_t count, uint32_t& delivered, bool loop)
{
    bool ended = false;
    bool wrapped = false;
    while (delivered < count) {
        if (ended)
            return false;
        uint64_t length = mSource->GetLength();
        uint32_t chunk = count - delivered;
        // The sum is 64-bit so that it cannot wrap. With length 1000, position 900 and count 300,
        // a looping read takes 100 bytes, wraps, takes 200 from the start and ends at position
        // 200; without looping it delivers 100 and returns false.
        if (mPosition + static_cast<uint64_t>(chunk) > length) {
            chunk = length > mPosition ? static_cast<uint32_t>(length - mPosition) : 0;
            ended = true;
        }
        uint32_t got = chunk ? mSource->Read(out + delivered, mPosition, chunk) : 0;
        if (got < chunk)
            ended = true;
        mPosition += got;
        delivered += got;
        // One empty read is allowed, since the position may already be at the end when the call
        // begins.
        if (ended && loop) {
            // Nothing since the last wrap: the source has no data to loop.
            if (wrapped && got == 0)
                return false;
            wrapped = true;
            ended = false;
            mPosition = 0;
        }
    }
    return !ended;
}

void TStreamSpooler::Seek(float seconds)
{
    if (!mSource)
        return;
    // Counts samples over all channels, two bytes each: 0.5 seconds of mono at 22050 Hz is 11025
    // samples, or byte 22050.
    double frames = std::floor(static_cast<double>(mSource->GetChannels()) * mSource->GetRate() * seconds);
    mPosition = static_cast<uint32_t>(2 * frames);
}

float TStreamSpooler::GetDuration() const { return mSource ? static_cast<float>(mSource->GetDuration()) : 0.0f; }
