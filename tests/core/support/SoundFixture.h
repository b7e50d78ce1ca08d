#pragma once
// What the sound tests stand on: the file layer on a fake host, a platform
// timer over its fake clock (the clock streams and sound managers time
// themselves by), an asset manager, the Ogg builder, a log to read back, and
// a data source of exactly known samples. SoundTest adds a fake sound
// manager over the fake sound device.

#include "core/base/Clock.h"
#include "core/runtime/AssetManager.h"
#include "core/sound/SoundDataSource.h"
#include "host/sound/FakeSoundDevice.h"
#include "tests/core/support/FileTestHost.h"
#include "tests/core/support/OggWriter.h"
#include "tests/support/FakeSoundManager.h"

#include <cstdint>
#include <functional>
#include <string>

class SoundFilesTest : public FileLayerTest {
protected:
    SoundFilesTest();
    ~SoundFilesTest() override;

    // Puts a file into the asset tree under the name (as "assets/" + name).
    void WriteAsset(const std::string& name, const std::string& bytes);
    void WriteTone(const std::string& name, const TTone& tone) { WriteAsset(name, EncodeTone(tone)); }
    std::string LogText();
    int LogCount(const std::string& line);
    // Advances the clock by ms in steps of the size, with a pass after each.
    void Advance(uint32_t ms, uint32_t step, const std::function<void()>& pass);

    TPlatformTimer timer{host.Clock()};
    TAssetManager assets;
};

class SoundTest : public SoundFilesTest {
protected:
    SoundTest();
    ~SoundTest() override;

    // Advances the clock in the streaming thread's steps, with a service
    // pass of the manager after each.
    void Run(uint32_t ms)
    {
        Advance(ms, TFakeSoundManager::kWakeMs, [this] { manager.ServiceStreams(); });
    }
    // What the device played, left and right interleaved at 44100 Hz.
    std::vector<int16_t> Heard() { return device->Output(); }

    TFakeSoundDevice* device = new TFakeSoundDevice(host.Clock());
    TFakeSoundManager manager{std::unique_ptr<ISoundDevice>(device)};
};

// PCM whose every sample is known (SampleAt of its index, never 0), of a
// given length; it may deliver fewer bytes than it announces, as a damaged
// stream does.
class TPatternSource : public TSoundDataSource {
public:
    TPatternSource(uint32_t bytes, int rate = 44100, int channels = 2) : mBytes(bytes), mRate(rate), mChannels(channels)
    {}
    static int16_t SampleAt(uint32_t index) { return static_cast<int16_t>(index % 30000 + 1); }

    uint32_t Read(void* destination, uint32_t position, uint32_t count) override;
    uint64_t GetLength() const override { return mBytes; }
    int GetRate() const override { return mRate; }
    int GetChannels() const override { return mChannels; }
    double GetDuration() const override { return mBytes / (2.0 * mChannels * mRate); }

    // Reads give nothing from this byte on.
    uint32_t deliverable = UINT32_MAX;

private:
    uint32_t mBytes;
    int mRate;
    int mChannels;
};
