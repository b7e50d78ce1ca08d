#pragma once
// The mouse mutex and its scoped lock. The cursor thread and the main thread
// share the mouse image under the mutex; a thread that holds it may take it
// again (device creation restarts itself, erasing runs inside drawing).

#include <chrono>
#include <mutex>
#include <thread>

using TMouseMutex = std::recursive_mutex;

class TMutexLock {
public:
    // The cursor thread's regular draw waits this long, then skips its turn.
    static constexpr std::chrono::milliseconds kShortWait{5};

    explicit TMutexLock(TMouseMutex& mutex, bool shortWait = false) : mMutex(mutex)
    {
        if (!shortWait) {
            mMutex.lock();
            mOwns = true;
            return;
        }
        // Polled rather than a timed lock, which thread checkers cannot follow.
        const auto deadline = std::chrono::steady_clock::now() + kShortWait;
        while (!(mOwns = mMutex.try_lock()) && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    ~TMutexLock()
    {
        if (mOwns)
            mMutex.unlock();
    }
    TMutexLock(const TMutexLock&) = delete;
    TMutexLock& operator=(const TMutexLock&) = delete;

    // False when a short wait timed out: nothing is held.
    bool Owns() const { return mOwns; }

private:
    TMouseMutex& mMutex;
    bool mOwns = false;
};
