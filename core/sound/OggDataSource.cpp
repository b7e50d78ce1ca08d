/*
 * Decodes Ogg Vorbis to PCM addressed by byte position. The builder calls Open, which picks the
 * callback table and has ReadHeader check the stream, then returns the source itself or has
 * TMemDataSource drain it. Read seeks only when the position asked for is not known to be where
 * the last read ended, so reads in sequence decode straight on. mPosition, mPositionKnown and
 * mLink mirror the decoder's state and must change with it.
 */
#include "core/sound/OggDataSource.h"

#include "core/files/File.h"
#include "core/runtime/AssetManager.h"
#include "core/settings/Config.h"
#include "core/sound/MemDataSource.h"
#include "core/sound/OggCallbacks.h"
#include "core/sound/SoundManagerInterface.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr double kWholeDecodeSeconds = 2.0;
constexpr long kMaxRate = 192000;
// Holes (lost pages) skipped in one read before the data counts as ended.
constexpr int kMaxHoles = 64;

std::unique_ptr<TOggMemory> ReadWhole(TFile& file)
{
    file.Seek(0, kSeekEnd);
    int32_t length = file.Tell();
    file.Seek(0, kSeekStart);
    auto memory = std::make_unique<TOggMemory>();
    // A negative length counts as empty, and the second resize keeps only what was really read.
    memory->bytes.resize(std::max(length, 0));
    memory->bytes.resize(file.Read(memory->bytes.data(), static_cast<uint32_t>(memory->bytes.size())));
    return memory;
}

// Static, because the registry keeps a bare pointer to it.
TOggDataSourceBuilder gOggBuilder;

}  // namespace

// Defined here, where OggVorbis_File is complete, as the unique_ptr member requires.
TOggDataSource::TOggDataSource() = default;

TOggDataSource::~TOggDataSource()
{
    // Closes the source through its callback; the unique_ptr then frees only the struct itself.
    if (mDecoder)
        ov_clear(mDecoder.get());
}

bool TOggDataSource::Open(const TString& name, bool stream)
{
    auto file = std::make_unique<TFile>();
    if (!file->Open(name, kReadBinary) && !file->Open(name + ".ogg", kReadBinary))
        return false;
    auto decoder = std::make_unique<OggVorbis_File>();
    std::memset(decoder.get(), 0, sizeof(OggVorbis_File));
    // On failure the decoder leaves its source to us.
    bool opened;
    if (stream) {
        opened = ov_open_callbacks(file.get(), decoder.get(), nullptr, 0, kOggFileCallbacks) == 0;
        // The close callback now deletes the file; keeping ownership here too would delete it
        // twice.
        if (opened)
            file.release();
    } else {
        std::unique_ptr<TOggMemory> memory = ReadWhole(*file);
        file.reset();
        opened = ov_open_callbacks(memory.get(), decoder.get(), nullptr, 0, kOggMemoryCallbacks) == 0;
        if (opened)
            memory.release();
    }
    if (!opened) {
        TAssetManager::LogOnce("OGG file %s could not be opened", name.CStr());
        return false;
    }
    mDecoder = std::move(decoder);
    if (!ReadHeader()) {
        // Opening succeeded, so the decoder owns its source and must be cleared, not just dropped.
        ov_clear(mDecoder.get());
        mDecoder.reset();
        TAssetManager::LogOnce("OGG file %s could not be opened", name.CStr());
        return false;
    }
    return true;
}

// The format and length, refused when the stream's own figures are unusable.
bool TOggDataSource::ReadHeader()
{
    vorbis_info* info = ov_info(mDecoder.get(), -1);
    if (!info || (info->channels != 1 && info->channels != 2) || info->rate < 1 || info->rate > kMaxRate)
        return false;
    // Negative totals are errors. For stereo the limit is 1073741823 frames, or 4294967292 bytes.
    double duration = ov_time_total(mDecoder.get(), -1);
    ogg_int64_t frames = ov_pcm_total(mDecoder.get(), -1);
    // Byte positions are 32-bit.
    if (duration < 0 || frames < 0 || frames > static_cast<ogg_int64_t>(UINT32_MAX / (2 * info->channels)))
        return false;
    if (ov_pcm_seek(mDecoder.get(), 0) != 0)
        return false;
    mRate = static_cast<int>(info->rate);
    mChannels = info->channels;
    mDuration = duration;
    mLength = static_cast<uint64_t>(frames) * mChannels * 2;
    mPosition = 0;
    mPositionKnown = true;
    mLink = 0;
    return true;
}

uint32_t TOggDataSource::Read(void* destination, uint32_t position, uint32_t count)
{
    TSoundLock lock;
    if (!mDecoder)
        return 0;
    if (!mPositionKnown || position != mPosition) {
        // Bytes to frames: in stereo, byte 4096 is frame 1024. The division rounds down, so
        // positions should lie on a frame boundary.
        mPositionKnown = ov_pcm_seek(mDecoder.get(), position / (2 * mChannels)) == 0;
        if (!mPositionKnown)
            return 0;
        mPosition = position;
    }
    auto* out = static_cast<char*>(destination);
    uint32_t delivered = 0;
    int holes = 0;
    while (delivered < count) {
        int link = mLink;
        int wanted = static_cast<int>(std::min<uint32_t>(count - delivered, INT_MAX));
        // Asks for little-endian, 16-bit, signed samples. One call may deliver less than wanted,
        // hence the loop.
        long got = ov_read(mDecoder.get(), out + delivered, wanted, 0, 2, 1, &link);
        if (got == OV_HOLE && ++holes <= kMaxHoles)
            continue;
        if (got <= 0)
            break;
        if (link != mLink) {
            // A chained stream in another format would be read as noise.
            vorbis_info* info = ov_info(mDecoder.get(), link);
            if (!info || info->channels != mChannels || info->rate != mRate) {
                // These bytes are blanked and not counted, and the decoder is already past them,
                // so the next read must seek.
                std::memset(out + delivered, 0, static_cast<size_t>(got));
                mPositionKnown = false;
                break;
            }
            mLink = link;
        }
        delivered += static_cast<uint32_t>(got);
    }
    mPosition += delivered;
    return delivered;
}

std::shared_ptr<TSoundDataSource> TOggDataSourceBuilder::Create(const TString& name, bool stream)
{
    auto ogg = std::make_shared<TOggDataSource>();
    if (!ogg->Open(name, stream))
        return nullptr;
    if (stream || (ogg->GetDuration() >= kWholeDecodeSeconds && !IsEnabled("keepogguncompressed")))
        return ogg;
    // The data is copied out by the time this returns, so the decoder and its file copy are freed
    // here.
    return TMemDataSource::Create(*ogg);
}

void RegisterOggDataSourceBuilder() { RegisterSoundDataSourceBuilder("ogg", &gOggBuilder); }
