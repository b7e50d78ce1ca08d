/*
 * Keeps streams in two lists: AddStream puts one among the playing, ServiceStreams moves it to the
 * finished once a refill reports its end, and Update lets the finished go. RemoveStream takes a
 * stream out of either list. One mutex guards both lists and the volumes; it is recursive, so a
 * thread that holds it through Lock can still call the other methods.
 */
#include "tests/support/FakeSoundManager.h"

#include "core/sound/SoundStream.h"

#include <algorithm>

TFakeSoundManager::TFakeSoundManager(std::unique_ptr<ISoundDevice> device) : mDevice(std::move(device)) {}

TFakeSoundManager::~TFakeSoundManager()
{
    // The streams go first: they stop their buffers on the device.
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // Both lists are emptied before the streams are released, so a RemoveStream made during their
    // destruction finds nothing to take.
    std::vector<std::shared_ptr<TSoundStream>> going = std::move(mStreams);
    going.insert(going.end(), mFinished.begin(), mFinished.end());
    mFinished.clear();
    going.clear();
    mDevice.reset();
    // Another manager may have been made the current one; that one stays.
    if (GetInstance() == this)
        SetInstance(nullptr);
}

bool TFakeSoundManager::Init()
{
    mSincePass.Reset();
    mSincePass.Start();
    // Having no device counts as a failure, and GetDevice then keeps returning null.
    mInitialised = mDevice && mDevice->Open() == DS_OK;
    return mInitialised;
}

void TFakeSoundManager::AddStream(std::shared_ptr<TSoundStream> stream)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mStreams.push_back(std::move(stream));
}

void TFakeSoundManager::RemoveStream(TSoundStream* stream)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // The stream may go with its last entry: it goes after the lists are
    // consistent again.
    std::vector<std::shared_ptr<TSoundStream>> taken;
    // Declared after the lock, taken is destroyed before it, so the stream is released with the
    // mutex still held.
    for (auto* list : {&mStreams, &mFinished}) {
        auto entry = std::find_if(list->begin(), list->end(), [stream](const auto& s) { return s.get() == stream; });
        if (entry != list->end()) {
            taken.push_back(std::move(*entry));
            list->erase(entry);
        }
    }
}

float TFakeSoundManager::GetGroupVolume(int group)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    auto factor = mFactors.find(group);
    // A master of 0.5 and a factor of 0.5 give 0.25; a group without a factor gets the master
    // alone.
    return factor == mFactors.end() ? mMaster : mMaster * factor->second;
}

void TFakeSoundManager::SetVolume(float master)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mMaster = master;
}

void TFakeSoundManager::SetGroupVolume(int group, float factor)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mFactors[group] = factor;
}

void TFakeSoundManager::ServiceStreams()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // At exactly 500 ms the pass is still skipped; at 501 it runs.
    if (mSincePass.GetTime() <= kPassMs)
        return;
    mSincePass.Reset();
    mSincePass.Start();
    // The loop walks a copy, so neither the erase below nor a change to mStreams during a refill
    // upsets it, and each stream stays alive meanwhile.
    const std::vector<std::shared_ptr<TSoundStream>> streams = mStreams;
    for (const std::shared_ptr<TSoundStream>& stream : streams) {
        if (stream->Refill(false))
            continue;
        // Looked up again, since a stream removed during its refill must not turn up among the
        // finished.
        auto entry = std::find(mStreams.begin(), mStreams.end(), stream);
        if (entry != mStreams.end()) {
            mStreams.erase(entry);
            mFinished.push_back(stream);
        }
    }
}

void TFakeSoundManager::Update()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    std::vector<std::shared_ptr<TSoundStream>> going = std::move(mFinished);
    mFinished.clear();
}

size_t TFakeSoundManager::GetStreamCount()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    return mStreams.size();
}

size_t TFakeSoundManager::GetFinishedCount()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    return mFinished.size();
}
