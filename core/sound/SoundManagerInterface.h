#pragma once
// What sound streams and sounds ask of the sound manager (win32/sound/SoundManager
// implements it): its one lock, the device, the activation state, the group
// volumes, and the list of streams that owns every playing stream.

#include <atomic>
#include <memory>

class ISoundDevice;
class TSoundStream;

class ISoundManager {
public:
    virtual ~ISoundManager() = default;

    // The platform's manager; null while there is none.
    static ISoundManager* GetInstance();
    static void SetInstance(ISoundManager* manager);

    // The lock over every piece of sound state; the thread that holds it may
    // take it again.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

    // True once the device was set up; without one, streams play silently.
    virtual bool IsInitialised() const = 0;
    // The application's activation state: streams do not start while inactive.
    virtual bool IsActive() const = 0;
    // The device; null until it was set up.
    virtual ISoundDevice* GetDevice() = 0;

    // The manager's list owns the stream from now on.
    virtual void AddStream(std::shared_ptr<TSoundStream> stream) = 0;
    // Takes the stream out of the lists; it goes when nobody else holds it.
    virtual void RemoveStream(TSoundStream* stream) = 0;
    // The master volume times the group's factor (the master alone for a
    // group without one).
    virtual float GetGroupVolume(int group) = 0;
    // The master volume, 0 to 1, and a group's factor, applied to every
    // stream at once.
    virtual void SetVolume(float master) = 0;
    virtual void SetGroupVolume(int group, float factor) = 0;

private:
    static std::atomic<ISoundManager*> sInstance;
};

// Holds the platform's sound manager's lock for a scope (nothing when there
// is no manager).
class TSoundLock {
public:
    explicit TSoundLock(ISoundManager* manager = ISoundManager::GetInstance()) : mManager(manager)
    {
        if (mManager)
            mManager->Lock();
    }
    ~TSoundLock()
    {
        if (mManager)
            mManager->Unlock();
    }
    TSoundLock(const TSoundLock&) = delete;
    TSoundLock& operator=(const TSoundLock&) = delete;

private:
    ISoundManager* mManager;
};
