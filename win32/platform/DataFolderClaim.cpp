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

void TDataFolderClaim::Release()
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mState != EState::None)
        mInstance.Release(mFolder);
    // A folder another copy holds stays closed to this one.
    if (mState == EState::Held)
        mState = EState::None;
}

bool TDataFolderClaim::MayWrite()
{
    std::lock_guard<std::mutex> hold(mLock);
    if (mState == EState::None)
        return true;
    if (mState == EState::Lost) {
        errno = EBUSY;
        return false;
    }
    switch (mInstance.CheckClaim(mFolder)) {
    case EClaimCheck::Kept:
        return true;
    case EClaimCheck::Moved:
        TraceLog("The data folder \"%s\" was replaced while the game ran; the game holds the folder now there.",
                 mFolder.c_str());
        return true;
    case EClaimCheck::Unreachable:
        return false;
    case EClaimCheck::HeldElsewhere:
        break;
    }
    mState = EState::Lost;
    // The log is a file of the folder too: it goes on in the one this copy
    // holds, wherever that was moved, or stops when it was removed.
    const std::string held = mInstance.HeldFolderPath(mFolder);
    SetLogFolder(held.empty() ? nullptr : held.c_str());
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
    std::lock_guard<std::mutex> hold(mLock);
    return mState == EState::Held && mInstance.TakeCall(mFolder);
}
