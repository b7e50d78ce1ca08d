/*
 * Finds or opens sounds through the asset manager and plays each occurrence with its own spooler
 * and stream over the shared data source. Play ties them together: the instance points to the
 * stream, the stream gets the instance and reports to the TSoundData, and the set there holds the
 * instance until Notify or StopInstance removes it. Starting, stopping and pausing hold the sound
 * lock.
 */
#include "core/sound/Sound.h"

#include "core/base/Log.h"
#include "core/runtime/AssetManager.h"
#include "core/sound/SoundDataSource.h"
#include "core/sound/SoundManagerInterface.h"
#include "core/sound/StreamSpooler.h"

namespace {
constexpr float kBufferSeconds = 2.0f;
constexpr int kBitsPerSample = 16;
}  // namespace

void TSoundData::Notify(TSoundStream* stream)
{
    if (std::shared_ptr<TSoundInstance> instance = stream->GetInstance())
        instances.erase(instance);
}

TSound::TSound() : mData(std::make_shared<TSoundData>()) {}

TSound::~TSound()
{
    TSoundLock lock;
    // Stop needs mData, so it runs before the reset.
    Stop();
    mData.reset();
}

std::shared_ptr<TSound> TSound::Get(const TString& name, bool inMemory, int group)
{
    if (name.Length() == 0)
        return nullptr;
    TString file = name;
    int query = name.FindChar('?');
    // In "shot.ogg?group=3" the group becomes 3 and the file "shot.ogg".
    if (query >= 0) {
        int groupAt = name.Find("group=", 0, query);
        if (groupAt >= 0)
            group = name.Substring(groupAt + 6).ToInt();
        file = name.Substring(0, query);
    }
    // Built from the parsed parts, so "shot.ogg?group=3" and "shot.ogg" asked with group 3 and the
    // same flag share one sound.
    TString key = TString::Format("%s;%d;%d", file.CStr(), inMemory ? 1 : 0, group);
    TAssetManager* assets = TAssetManager::GetInstance();
    if (assets) {
        if (auto found = std::dynamic_pointer_cast<TSound>(assets->Find(key)))
            return found;
    }
    auto sound = std::make_shared<TSound>();
    if (assets)
        assets->Store(key, sound);
    sound->mData->fileName = file;
    sound->mData->group = group;
    sound->mData->source = OpenSoundDataSource(file, !inMemory);
    if (!sound->mData->source) {
        TAssetManager::LogOnce("TSound::Get: No valid sound file found: %s", name.CStr());
        return nullptr;
    }
    return sound;
}

std::shared_ptr<TSoundInstance> TSound::Play(bool loop)
{
    if (!mData || !mData->source) {
        TraceLog("Play of uninitialized sound");
        return nullptr;
    }
    ISoundManager* manager = ISoundManager::GetInstance();
    if (!manager) {
        TraceLog("No Sound Manager");
        return nullptr;
    }
    TSoundLock lock(manager);
    const std::shared_ptr<TSoundDataSource>& source = mData->source;
    std::shared_ptr<TSoundStream> stream =
        TSoundStream::Create(*manager, std::make_unique<TStreamSpooler>(source), loop, mData->group, mData);
    // Needs the sound to be owned by a shared_ptr. The instance holds it weakly, so the instance
    // alone does not keep it alive.
    auto self = std::static_pointer_cast<TSound>(shared_from_this());
    auto instance = std::make_shared<TSoundInstance>(stream.get(), self);
    mData->instances.insert(instance);
    // If the two seconds asked for are granted, a 1.5-second sound played once fits; a 5-second or
    // looping one goes round.
    stream->CreateBuffer(source->GetRate(), source->GetChannels(), kBitsPerSample, kBufferSeconds);
    // A sound that fits in the buffer plays it once; a longer one (and a
    // stream without a buffer) plays it round while it is refilled.
    stream->Play(!loop && stream->GetBufferSeconds() > source->GetDuration());
    stream->SetInstance(instance);
    return instance;
}

bool TSound::StopInstance(std::shared_ptr<TSoundInstance> instance)
{
    if (!instance)
        return false;
    TSoundLock lock;
    mData->instances.erase(instance);
    TSoundStream* stream = instance->GetStream();
    // An instance of another sound reports to other data, so its stream is left alone.
    if (stream && stream->GetNotifyTarget() == mData)
        stream->Stop();
    return true;
}

bool TSound::Stop()
{
    TSoundLock lock;
    bool any = !mData->instances.empty();
    for (auto it = mData->instances.begin(); it != mData->instances.end();) {
        // Copied and stepped past first, because StopInstance erases this element and would
        // invalidate the iterator.
        std::shared_ptr<TSoundInstance> instance = *it++;
        StopInstance(instance);
    }
    return any;
}

bool TSound::Pause(bool pause)
{
    TSoundLock lock;
    for (const std::shared_ptr<TSoundInstance>& instance : mData->instances)
        if (TSoundStream* stream = instance->GetStream())
            stream->Pause(pause);
    return !mData->instances.empty();
}
