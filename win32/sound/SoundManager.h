#pragma once
// The one owner of the sound device: the streams that are alive, the master
// volume and the factors of numbered sound groups, and the streaming thread
// that keeps every stream's buffer filled, all under one recursive lock. The
// platform makes it at start-up, updates it on every idle pass of the event
// pump (streams that ended on the streaming thread are dropped there, on the
// main thread), tells it when the application is activated or deactivated,
// and deletes it at shutdown. Without a device it runs silently.

#include "core/base/Clock.h"
#include "core/runtime/GameState.h"
#include "core/sound/SoundManagerInterface.h"
#include "host/sound/SoundDevice.h"

#include <atomic>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// It is also the game state's volume control: muting the game saves and
// zeroes its master volume.
class TSoundManager : public ISoundManager, public TGameStateVolume {
public:
    // Streams are refilled at most this often, though the thread looks every
    // kThreadWakeMs.
    static constexpr uint32_t kServiceMs = 500;
    static constexpr uint32_t kThreadWakeMs = 50;

    // The device stands in for DirectSound. Without the thread, the owner
    // calls ServiceStreams itself (tests, benchmarks).
    explicit TSoundManager(std::unique_ptr<ISoundDevice> device, bool streamingThread = true);
    // Stops the thread after its current pass, then drops every stream and
    // the device.
    ~TSoundManager() override;
    TSoundManager(const TSoundManager&) = delete;
    TSoundManager& operator=(const TSoundManager&) = delete;

    // Starts the thread and sets up the device once; false (logged) when the
    // device fails, and the manager then works without it.
    bool Init(HWND window);

    // ISoundManager
    void Lock() override { mMutex.lock(); }
    void Unlock() override { mMutex.unlock(); }
    bool IsInitialised() const override { return mInitialised; }
    bool IsActive() const override { return mActive; }
    ISoundDevice* GetDevice() override { return mInitialised ? mDevice.get() : nullptr; }
    void AddStream(std::shared_ptr<TSoundStream> stream) override;
    void RemoveStream(TSoundStream* stream) override;
    float GetGroupVolume(int group) override;

    void SetVolume(float master) override;
    // TGameStateVolume
    float GetMasterVolume() override { return GetGroupVolume(-1); }
    void SetMasterVolume(float volume) override { SetVolume(volume); }
    void SetGroupVolume(int group, float factor) override;
    // Suspends every stream when inactive; when active again resumes those
    // it suspended and applies the volumes anew.
    void SetActive(bool active);
    // Main thread, every idle pass: drops the streams that ended.
    void Update();
    // The refill pass: every stream once, at most every kServiceMs. A stream
    // that ended leaves the list: retired to be dropped at the next Update,
    // or at once.
    void ServiceStreams(bool retire);

    // Streams alive, and ended ones not dropped yet.
    size_t GetStreamCount();
    size_t GetFinishedCount();

private:
    void StreamThread();
    void RetireStream(TSoundStream* stream);
    void ApplyVolumes();
    void ApplyVolume(TSoundStream& stream);

    std::recursive_mutex mMutex;
    std::unique_ptr<ISoundDevice> mDevice;
    std::unique_ptr<ISoundBuffer> mPrimary;
    std::vector<std::shared_ptr<TSoundStream>> mStreams;
    std::vector<std::shared_ptr<TSoundStream>> mFinished;
    float mMaster = 1.0f;
    std::map<int, float> mGroupVolumes;
    TClock mServiceClock;
    bool mInitialised = false;
    bool mActive = true;

    const bool mThreaded;
    std::thread mThread;
    std::atomic<bool> mStop{false};
    std::mutex mWakeMutex;
    std::condition_variable mWake;
};
