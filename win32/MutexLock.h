#pragma once
// The mouse mutex and its scoped lock. The cursor thread and the main thread
// share the mouse image under the mutex; a thread that holds it may take it
// again (device creation restarts itself, erasing runs inside drawing).

#include <chrono>
#include <mutex>

using TMouseMutex = std::recursive_timed_mutex;

class TMutexLock {
public:
    // The cursor thread's regular draw waits this long, then skips its turn.
    static constexpr std::chrono::milliseconds kShortWait{5};

    explicit TMutexLock(TMouseMutex& mutex, bool shortWait = false) : mMutex(mutex)
    {
        if (shortWait) {
            mOwns = mMutex.try_lock_for(kShortWait);
        } else {
            mMutex.lock();
            mOwns = true;
        }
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
