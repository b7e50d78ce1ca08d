#pragma once
// The thread that keeps the mouse image moving while the main thread is busy.
// Each pass returns how long to wait before the next; a stop wakes the wait.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class TCursorThread {
public:
    // One pass; the result is the wait in milliseconds before the next.
    using TPass = std::function<uint32_t()>;

    ~TCursorThread() { Stop(); }

    void Start(TPass pass);
    // Stops and joins; nothing happens when the thread never started.
    void Stop();
    bool IsRunning() const { return mThread.joinable(); }

private:
    void Run();

    TPass mPass;
    std::thread mThread;
    std::atomic<bool> mStop{false};
    std::mutex mMutex;
    std::condition_variable mWake;
};
