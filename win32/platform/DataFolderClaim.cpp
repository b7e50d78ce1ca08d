#include "win32/platform/DataFolderClaim.h"

#include "core/base/Log.h"

#include <cerrno>

EInstanceResult TDataFolderClaim::Make(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    const EInstanceResult claim = mInstance.TryAcquire(folder);
    if (claim == EInstanceResult::Acquired) {
        mFolder = folder;
        mState = EState::Held;
    }
    return claim;
}

void TDataFolderClaim::KeepOut(const std::string& folder)
{
    std::lock_guard<std::mutex> hold(mLock);
    mFolder = folder;
    mState = EState::KeptOut;
}

bool TDataFolderClaim::IsKeptOut()
{
    std::lock_guard<std::mutex> hold(mLock);
    return mState == EState::KeptOut;
}

void TDataFolderClaim::Release()
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mState == EState::Held || mState == EState::Lost)
        mInstance.Release(mFolder);
    // A folder another copy holds stays closed to this one.
    if (mState == EState::Held)
        mState = EState::None;
}

bool TDataFolderClaim::MayWrite()
{
    EClaimCheck check;
    std::string held;
    int error = 0;
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mState == EState::None)
            return true;
        if (mState != EState::Held) {
            errno = EBUSY;
            return false;
        }
        check = mInstance.CheckClaim(mFolder);
        error = errno;
        if (check == EClaimCheck::HeldElsewhere) {
            mState = EState::Lost;
            held = mInstance.HeldFolderPath(mFolder);
        }
    }
    // Told once the lock is let go: the log's own file goes through the
    // files that ask this claim, from any thread.
    switch (check) {
    case EClaimCheck::Kept:
        return true;
    case EClaimCheck::Moved:
        TraceLog("The data folder \"%s\" was replaced while the game ran; the game holds the folder now there.",
                 mFolder.c_str());
        return true;
    case EClaimCheck::Unreachable:
        errno = error;
        return false;
    case EClaimCheck::HeldElsewhere:
        break;
    }
    // The log is a file of the folder too: it goes on in the one this copy
    // holds, wherever that was moved, or stops when it was removed.
    MoveLogFolder(held.empty() ? nullptr : held.c_str());
    TraceLog("The data folder \"%s\" was replaced while the game ran, and another copy of the game holds the "
             "folder now there: this copy saves nothing more.",
             mFolder.c_str());
    errno = EBUSY;
    return false;
}

bool TDataFolderClaim::Covers(const std::string& path) const
{
    if (mFolder.empty() || path.compare(0, mFolder.size(), mFolder) != 0)
        return false;
    return path.size() == mFolder.size() || path[mFolder.size()] == '/' || path[mFolder.size()] == '\\';
}

bool TDataFolderClaim::TakeLossToTell()
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mState != EState::Lost || mLossTold)
        return false;
    mLossTold = true;
    return true;
}

bool TDataFolderClaim::TakeCall()
{
    {
        std::lock_guard<std::mutex> hold(mLock);
        if (mState != EState::Held)
            return false;
    }
    // Outside the lock: what the look clears at the call's name is told to
    // the log, whose file asks this claim.
    return mInstance.TakeCall(mFolder);
}
