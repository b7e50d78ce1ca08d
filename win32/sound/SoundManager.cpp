/*
 * Keeps a list of playing streams filled and at the right volume, on top of one sound device. A
 * stream enters through AddStream, is refilled by periodic passes, and leaves when a refill
 * reports its end or the owner removes it. Streams that end on the streaming thread wait in a
 * second list until Update drops them on the caller's thread. The lists and volumes share one
 * recursive lock, which lets the methods call each other while holding it.
 */
#include "win32/sound/SoundManager.h"

#include "core/sound/SoundFailure.h"
#include "core/sound/SoundStream.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr uint32_t kOutputRate = 44100;
constexpr uint16_t kOutputChannels = 2;
constexpr uint16_t kOutputBits = 16;

// Takes the first entry for the stream out of the list; the reference comes
// back so that the stream goes, if it does, after the list is consistent.
std::shared_ptr<TSoundStream> TakeOut(std::vector<std::shared_ptr<TSoundStream>>& list, TSoundStream* stream)
{
    auto found = std::find_if(list.begin(), list.end(), [stream](const auto& s) { return s.get() == stream; });
    if (found == list.end())
        return nullptr;
    std::shared_ptr<TSoundStream> taken = std::move(*found);
    list.erase(found);
    return taken;
}

}  // namespace

TSoundManager::TSoundManager(std::unique_ptr<ISoundDevice> device, bool streamingThread)
    : mDevice(std::move(device)), mThreaded(streamingThread)
{}

TSoundManager::~TSoundManager()
{
    {
        // The lock is released again before the join: the thread needs it to finish its pass, so
        // joining while holding it would deadlock.
        std::lock_guard<std::recursive_mutex> hold(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    if (mThread.joinable())
        mThread.join();
    {
        std::lock_guard<std::recursive_mutex> hold(mMutex);
        // Both lists are emptied into locals first, so a stream that calls back into the manager
        // while being destroyed finds empty lists, not ones in the middle of being cleared.
        std::vector<std::shared_ptr<TSoundStream>> finished = std::move(mFinished);
        std::vector<std::shared_ptr<TSoundStream>> streams = std::move(mStreams);
        finished.clear();
        streams.clear();
    }
    // The streams are already released by now; the primary buffer follows, and the device that
    // created it goes last.
    mPrimary.reset();
    mDevice.reset();
    if (GetInstance() == this)
        SetInstance(nullptr);
}

bool TSoundManager::Init(HWND window)
{
    if (mInitialised)
        return true;
    // The thread starts before the device is tried, so it runs even if Init then fails. The
    // joinable test keeps a repeated call after a failure from starting a second one.
    if (mThreaded && !mThread.joinable())
        mThread = std::thread([this] { StreamThread(); });
    {
        std::lock_guard<std::recursive_mutex> hold(mMutex);
        mServiceClock.Reset();
        mServiceClock.Start();
    }
    if (!mDevice || TW_SOUND_FAILED(mDevice->Open()) ||
        TW_SOUND_FAILED(mDevice->SetCooperativeLevel(window, DSSCL_PRIORITY)))
        return false;
    TSoundBufferDesc primary;
    primary.flags = DSBCAPS_PRIMARYBUFFER;
    if (TW_SOUND_FAILED(mDevice->CreateSoundBuffer(primary, mPrimary)))
        return false;
    TWaveFormat format;
    format.formatTag = WAVE_FORMAT_PCM;
    format.channels = kOutputChannels;
    format.samplesPerSec = kOutputRate;
    // Bytes for one sample on both channels: 2 * 16 / 8 = 4, which makes 44100 * 4 = 176400 bytes
    // per second below.
    format.blockAlign = kOutputChannels * kOutputBits / 8;
    format.avgBytesPerSec = kOutputRate * format.blockAlign;
    format.bitsPerSample = kOutputBits;
    mPrimary->SetFormat(format);
    mInitialised = true;
    return true;
}

void TSoundManager::StreamThread()
{
    while (!mStop) {
        {
            std::lock_guard<std::recursive_mutex> hold(mMutex);
            // Checked again because the stop may have been requested while this thread waited for
            // the lock.
            if (!mStop)
                ServiceStreams(true);
        }
        // The sleep uses its own mutex, so the manager's lock stays free for other threads between
        // passes.
        std::unique_lock<std::mutex> wait(mWakeMutex);
        mWake.wait_for(wait, std::chrono::milliseconds(kThreadWakeMs), [this] { return mStop.load(); });
    }
}

void TSoundManager::ServiceStreams(bool retire)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // The thread wakes far more often than this lets a pass through: a wake at 500 ms still
    // returns, and the first one after that does the work.
    if (mServiceClock.GetTime() <= kServiceMs)
        return;
    bool restart = true;
    while (restart) {
        restart = false;
        mServiceClock.Reset();
        mServiceClock.Start();
        for (size_t i = 0; i < mStreams.size(); ++i) {
            TSoundStream* stream = mStreams[i].get();
            if (stream->Refill(false))
                continue;
            // The list's reference keeps the stream alive up to here. Retiring moves that
            // reference to the finished list, so the stream isn't destroyed by the refill pass;
            // removing drops it at once.
            if (retire)
                RetireStream(stream);
            else
                RemoveStream(stream);
            // The removal shifted the list, so the pass begins again from the front. With streams
            // A, B, C where B has ended, A is refilled, B leaves, then A and C are visited. Each
            // restart follows a removal.
            restart = true;
            break;
        }
    }
}

void TSoundManager::AddStream(std::shared_ptr<TSoundStream> stream)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // The stream must not be null, since the refill and volume passes use each entry unchecked. No
    // volume is set here.
    mStreams.push_back(std::move(stream));
}

void TSoundManager::RemoveStream(TSoundStream* stream)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    // The stream may be in either list or in neither. The locals are destroyed before the lock is
    // released, so a last reference dies under the lock, with both lists already consistent.
    std::shared_ptr<TSoundStream> active = TakeOut(mStreams, stream);
    std::shared_ptr<TSoundStream> finished = TakeOut(mFinished, stream);
}

void TSoundManager::RetireStream(TSoundStream* stream)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    if (std::shared_ptr<TSoundStream> taken = TakeOut(mStreams, stream))
        mFinished.push_back(std::move(taken));
}

void TSoundManager::Update()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    std::vector<std::shared_ptr<TSoundStream>> finished = std::move(mFinished);
    mFinished.clear();
}

void TSoundManager::SetVolume(float master)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mMaster = master;
    ApplyVolumes();
}

void TSoundManager::SetGroupVolume(int group, float factor)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mGroupVolumes[group] = factor;
    ApplyVolumes();
}

float TSoundManager::GetGroupVolume(int group)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    auto found = mGroupVolumes.find(group);
    // A group without a factor plays at the master volume. With a master of 0.5 and a factor of
    // 0.4 the result is 0.2.
    return found == mGroupVolumes.end() ? mMaster : mMaster * found->second;
}

void TSoundManager::ApplyVolumes()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    for (const std::shared_ptr<TSoundStream>& stream : mStreams)
        ApplyVolume(*stream);
}

// Every change reaches the device as two settings, the wanted one last.
void TSoundManager::ApplyVolume(TSoundStream& stream)
{
    float volume = GetGroupVolume(stream.GetGroup());
    // The detour steps towards the middle, so it stays within 0 to 1 for volumes in that range:
    // 0.3 goes by way of 0.35, and 1.0 by way of 0.95.
    stream.SetVolume(volume < 0.5f ? volume + 0.05f : volume - 0.05f);
    stream.SetVolume(volume);
}

void TSoundManager::SetActive(bool active)
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    mActive = active;
    for (size_t i = 0; i < mStreams.size(); ++i) {
        mStreams[i]->SetSuspended(!active);
        if (active)
            ApplyVolumes();
    }
}

size_t TSoundManager::GetStreamCount()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    return mStreams.size();
}

size_t TSoundManager::GetFinishedCount()
{
    std::lock_guard<std::recursive_mutex> hold(mMutex);
    return mFinished.size();
}
