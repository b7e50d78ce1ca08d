/*
 * Runs a pass over and over on its own thread, waiting between passes as long as the last one
 * asked.
 */
#include "win32/platform/CursorThread.h"

#include <chrono>

void TCursorThread::Start(TPass pass)
{
    if (mThread.joinable() || !pass)
        return;
    mPass = std::move(pass);
    mStop = false;
    mThread = std::thread([this] { Run(); });
}

void TCursorThread::Stop()
{
    if (!mThread.joinable())
        return;
    {
        // Without the lock the stop could fall between the wait's test and its sleep, and its
        // wake-up be lost.
        std::lock_guard<std::mutex> lock(mMutex);
        mStop = true;
    }
    mWake.notify_all();
    mThread.join();
}

void TCursorThread::Run()
{
    while (!mStop) {
        uint32_t wait = mPass();
        std::unique_lock<std::mutex> lock(mMutex);
        mWake.wait_for(lock, std::chrono::milliseconds(wait), [this] { return mStop.load(); });
    }
}
