#pragma once
// The sound manager of tests on the sound layer, without the platform: it
// owns the streams as the platform's manager does (one that ended waits for
// Update) and refills them when the test runs a pass, at most every half
// second as the platform's streaming thread does, so that streams end when
// they would in the game. Volumes are the master times the group's factor;
// setting them does not reach streams that already play.

#include "core/base/Clock.h"
#include "core/sound/SoundManagerInterface.h"
#include "host/sound/SoundDevice.h"

#include <map>
#include <memory>
#include <mutex>
#include <vector>

class TFakeSoundManager : public ISoundManager {
public:
    // The streaming thread looks every kWakeMs and refills after kPassMs.
    static constexpr uint32_t kWakeMs = 50;
    static constexpr uint32_t kPassMs = 500;

    // Without a device, or until Init, streams play silently.
    explicit TFakeSoundManager(std::unique_ptr<ISoundDevice> device = nullptr);
    ~TFakeSoundManager() override;
    TFakeSoundManager(const TFakeSoundManager&) = delete;
    TFakeSoundManager& operator=(const TFakeSoundManager&) = delete;

    // Opens the device; false when it fails. Passes are timed from here.
    bool Init();

    // ISoundManager
    void Lock() override { mMutex.lock(); }
    void Unlock() override { mMutex.unlock(); }
    bool IsInitialised() const override { return mInitialised; }
    bool IsActive() const override { return active; }
    ISoundDevice* GetDevice() override { return mInitialised ? mDevice.get() : nullptr; }
    void AddStream(std::shared_ptr<TSoundStream> stream) override;
    void RemoveStream(TSoundStream* stream) override;
    float GetGroupVolume(int group) override;

    void SetVolume(float master);
    void SetGroupVolume(int group, float factor);
    // A refill of every stream when more than kPassMs passed since the last;
    // the streams that ended wait for Update.
    void ServiceStreams();
    // Drops the streams that ended.
    void Update();
    size_t GetStreamCount();
    size_t GetFinishedCount();

    bool active = true;

private:
    std::recursive_mutex mMutex;
    std::unique_ptr<ISoundDevice> mDevice;
    bool mInitialised = false;
    std::vector<std::shared_ptr<TSoundStream>> mStreams;
    std::vector<std::shared_ptr<TSoundStream>> mFinished;
    float mMaster = 1.0f;
    std::map<int, float> mFactors;
    TClock mSincePass;
};
