#pragma once

#include <cstdint>

#include "core/runtime/Task.h"

class TTaskOwner;

// A task that is due at a time on its owner's clock (the platform timer when
// it has no owner), optionally repeating with a period and catching up on
// missed periods.
class TAnimTask : public TTask {
public:
    static constexpr uint32_t kStopped = 0xFFFFFFFFu;

    explicit TAnimTask(TTaskOwner* owner = nullptr);

    bool IsReady(int kind) override;
    bool Run() override;

    // Returns false when the task has finished.
    virtual bool Step() = 0;

    void SetNextTime(uint32_t delay, bool repeat, bool absolute, bool catchUp);

    // now - due: read as signed, negative while the task is not yet due;
    // kStopped for a stopped task.
    uint32_t GetLateness() const;
    void Stop();
    void SetOwner(TTaskOwner* owner);
    TTaskOwner* GetOwner() const { return mOwner; }
    uint32_t GetTime() const;

    bool IsStopped() const { return mDueTime == kStopped; }
    uint32_t GetDueTime() const { return mDueTime; }
    uint32_t GetPeriod() const { return mPeriod; }
    void SetDrawPass(bool drawPass) { mDrawPass = drawPass; }
    bool GetDrawPass() const { return mDrawPass; }

private:
    // A task this late gives up the missed time instead of catching up.
    static constexpr int32_t kResyncLimit = 1000;

    bool mDrawPass = false;
    uint32_t mDueTime = 0;
    uint32_t mPeriod = 0;
    bool mAbsolute = false;
    bool mCatchUp = false;
    TTaskOwner* mOwner = nullptr;
};
