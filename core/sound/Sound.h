#pragma once
// Sounds as assets: TSound::Get finds or opens a sound by name through the
// asset manager, so that everybody naming the same file the same way shares
// one TSound; TSound::Play starts an independent occurrence, a
// TSoundInstance, with a stream of its own. Main thread only; what touches
// instances and streams holds the sound manager's lock.

#include "core/runtime/Asset.h"
#include "core/sound/SoundStream.h"

#include <memory>
#include <set>

class TSound;
class TSoundDataSource;

// A playing occurrence of a sound. Its stream goes when it ends or stops.
class TSoundInstance {
public:
    TSoundInstance(TSoundStream* stream, const std::shared_ptr<TSound>& sound) : mStream(stream), mSound(sound) {}
    virtual ~TSoundInstance() = default;

    // Null once the stream went.
    TSoundStream* GetStream() const { return mStream; }
    void ClearStream() { mStream = nullptr; }
    std::shared_ptr<TSound> GetSound() const { return mSound.lock(); }

private:
    TSoundStream* mStream;
    std::weak_ptr<TSound> mSound;
};

// What a sound holds: its data source, group and file name, and the
// instances that play; an instance stays in the set while its stream lives.
class TSoundData : public TStreamNotify {
public:
    // The stream's instance leaves the set.
    void Notify(TSoundStream* stream) override;

    std::set<std::shared_ptr<TSoundInstance>> instances;
    std::shared_ptr<TSoundDataSource> source;
    int group = 0;
    TString fileName;
};

class TSound : public TAsset {
public:
    TW_ASSET_CLASS(TSound, TAsset)

    TSound();
    // Stops every instance.
    ~TSound() override;

    // The sound of the name, empty when no data source opens for it. A
    // "?group=N" after the name overrides the caller's group; nothing else
    // after "?" is read. inMemory keeps the data in memory rather than
    // decoding it from the file while it plays. The same file asked with
    // another flag or group is another sound.
    static std::shared_ptr<TSound> Get(const TString& name, bool inMemory, int group);
    // Asset maps load ".ogg" and ".spx" names as sounds (kept in memory).
    static void RegisterAssetKind();

    // A new occurrence: looping, or once. Empty without data or a sound
    // manager.
    std::shared_ptr<TSoundInstance> Play(bool loop);
    // Stops every instance; true when there was any.
    bool Stop();
    // False for an empty handle.
    bool StopInstance(std::shared_ptr<TSoundInstance> instance);
    // Pauses or resumes every instance; true when there was any.
    bool Pause(bool pause);
    TString GetFileName() const { return mData->fileName; }
    int GetGroup() const { return mData->group; }
    // The instances playing (tests).
    size_t GetInstanceCount() const { return mData->instances.size(); }

private:
    std::shared_ptr<TSoundData> mData;
};
