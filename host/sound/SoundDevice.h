#pragma once
// The sound device the sound manager is written against: DirectSound's
// vocabulary (a device, a primary buffer whose format is the mixer's output,
// secondary buffers with play and write cursors, position notifications,
// volume in hundredths of a decibel, lost buffers, lock and unlock) with the
// numeric values the sound code relies on. Our own definitions; no system
// header is involved. Backends: TSdlSoundDevice (SDL2 audio),
// TFakeSoundDevice (mixes into memory on a virtual clock, records calls,
// fails on demand) and TNullSoundDevice (no device at all).

#include "host/sound/SoundEvent.h"
#include "host/window/WinConstants.h"

#include <cstdint>
#include <memory>

// Results: negative values are failures.
using TSoundResult = int32_t;
constexpr TSoundResult DS_OK = 0;
constexpr TSoundResult DSERR_GENERIC = static_cast<TSoundResult>(0x80004005);
constexpr TSoundResult DSERR_INVALIDPARAM = static_cast<TSoundResult>(0x80070057);
constexpr TSoundResult DSERR_OUTOFMEMORY = static_cast<TSoundResult>(0x8007000E);
constexpr TSoundResult DSERR_NODRIVER = static_cast<TSoundResult>(0x88780078);
constexpr TSoundResult DSERR_BUFFERLOST = static_cast<TSoundResult>(0x88780096);
constexpr TSoundResult DSERR_UNINITIALIZED = static_cast<TSoundResult>(0x887800AA);
// DirectDraw's out-of-video-memory code, which sound calls may return too;
// the sound code then has the display switch to its low-memory mode.
constexpr TSoundResult DSERR_OUTOFVIDEOMEMORY = static_cast<TSoundResult>(0x8876017C);

inline bool SoundFailed(TSoundResult result) { return result < 0; }

// Cooperative level
constexpr uint32_t DSSCL_PRIORITY = 2;

// Buffer capabilities
constexpr uint32_t DSBCAPS_PRIMARYBUFFER = 0x00000001;
constexpr uint32_t DSBCAPS_CTRLVOLUME = 0x00000080;
constexpr uint32_t DSBCAPS_CTRLPOSITIONNOTIFY = 0x00000100;
constexpr uint32_t DSBCAPS_GLOBALFOCUS = 0x00008000;
constexpr uint32_t DSBCAPS_GETCURRENTPOSITION2 = 0x00010000;

// Play flags and status bits
constexpr uint32_t DSBPLAY_LOOPING = 0x1;
constexpr uint32_t DSBSTATUS_PLAYING = 0x1;
constexpr uint32_t DSBSTATUS_BUFFERLOST = 0x2;
constexpr uint32_t DSBSTATUS_LOOPING = 0x4;

// Volume, in hundredths of a decibel
constexpr int32_t DSBVOLUME_MIN = -10000;
constexpr int32_t DSBVOLUME_MAX = 0;

// A notification position that fires when the buffer stops.
constexpr uint32_t DSBPN_OFFSETSTOP = 0xFFFFFFFF;

constexpr uint16_t WAVE_FORMAT_PCM = 1;

struct TWaveFormat {
    uint16_t formatTag = WAVE_FORMAT_PCM;
    uint16_t channels = 0;
    uint32_t samplesPerSec = 0;
    uint32_t avgBytesPerSec = 0;
    uint16_t blockAlign = 0;
    uint16_t bitsPerSample = 0;
};

struct TSoundBufferDesc {
    uint32_t flags = 0;
    uint32_t bufferBytes = 0;             // 0 for the primary buffer
    const TWaveFormat* format = nullptr;  // null for the primary buffer
};

// The event is set when the play cursor reaches the offset.
struct TPositionNotify {
    uint32_t offset = 0;
    TSoundEvent* event = nullptr;
};

// A sound buffer; destroying it releases it. Secondary buffers play 16-bit
// PCM, mono or stereo. A stopped buffer reports its play and write cursors
// equal; a buffer played once stops at its end with both cursors at 0.
class ISoundBuffer {
public:
    virtual ~ISoundBuffer() = default;

    // The primary buffer's output format.
    virtual TSoundResult SetFormat(const TWaveFormat& format) = 0;
    // Needs DSBCAPS_CTRLPOSITIONNOTIFY; the events must outlive the buffer.
    virtual TSoundResult SetNotificationPositions(uint32_t count, const TPositionNotify* positions) = 0;
    // Byte offsets; either pointer may be null.
    virtual TSoundResult GetCurrentPosition(uint32_t* play, uint32_t* write) = 0;
    // Maps bytes from offset; a range past the end continues at the start
    // in the second part. The bytes reach the buffer at Unlock.
    virtual TSoundResult Lock(uint32_t offset, uint32_t bytes, void** part1, uint32_t* bytes1, void** part2,
                              uint32_t* bytes2, uint32_t flags) = 0;
    virtual TSoundResult Unlock(void* part1, uint32_t bytes1, void* part2, uint32_t bytes2) = 0;
    // Plays from the play cursor, once to the end or (DSBPLAY_LOOPING) round.
    virtual TSoundResult Play(uint32_t flags) = 0;
    virtual TSoundResult Stop() = 0;
    virtual TSoundResult GetStatus(uint32_t* status) = 0;
    // Makes a lost buffer usable again; its contents are silence then.
    virtual TSoundResult Restore() = 0;
    // DSBVOLUME_MIN (silence) .. DSBVOLUME_MAX; needs DSBCAPS_CTRLVOLUME.
    virtual TSoundResult SetVolume(int32_t volume) = 0;
};

// The device. Its buffers must be released before it.
class ISoundDevice {
public:
    virtual ~ISoundDevice() = default;

    // Opens the default output device (DirectSoundCreate).
    virtual TSoundResult Open() = 0;
    virtual TSoundResult SetCooperativeLevel(HWND window, uint32_t level) = 0;
    virtual TSoundResult CreateSoundBuffer(const TSoundBufferDesc& desc, std::unique_ptr<ISoundBuffer>& buffer) = 0;
    // An unsignalled auto-reset event for position notifications; null when
    // none can be made.
    virtual std::unique_ptr<TSoundEvent> CreateEvent() = 0;
};
